/*
 * Runs one window with two child views through a table of mouse steps and checks what the hook
 * procedures hear against what the windows receive. Both procedures append a line of text to one
 * shared list, which is emptied before each step and compared after it. The steps run in order and
 * depend on each other: holds, the quiet switch and the pointer's position carry over from one to
 * the next. Each step also demands that a view got at least one event, even where no report is
 * expected.
 */
#include "platform/win/MouseHook.h"
#include "platform/win/Pointer.h"
#include "platform/win/tests/WinTest.h"

#include <QApplication>
#include <QPointer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace platform::win::test {
namespace {

// What the hook procedures heard: "A move view at 170, 140" (procedure, message, widget under the
// pointer, screen point).
std::vector<std::string> reports;

std::string describe(const char* proc, const MouseHookEvent& event)
{
    // Any message besides a move or a left release becomes "other", so an unwanted report shows up
    // as a mismatch instead of being lost.
    const char* message = event.message == WM_MOUSEMOVE ? "move"
        : event.message == WM_LBUTTONUP                 ? "up"
                                                        : "other";
    // The pointer may be over no widget of the program, in which case it is null and must not be
    // asked for its name.
    const std::string under
        = event.under ? event.under->objectName().toStdString() : std::string("nothing");
    return std::string(proc) + " " + message + " " + under + " at "
        + std::to_string(event.screen.x()) + ", " + std::to_string(event.screen.y());
}

void procA(const MouseHookEvent& event)
{
    reports.push_back(describe("A", event));
}

void procB(const MouseHookEvent& event)
{
    reports.push_back(describe("B", event));
}

// A window that counts the mouse events it receives.
class CountingWindow : public TestWindow {
public:
    CountingWindow(QWidget* parent, const char* name, const base::Rect& rect)
        : TestWindow(parent, name, 0, rect)
    {
        // describe() prints this name, so it has to match the names in the expected reports.
        setObjectName(name);
    }
    int events = 0;

protected:
    void onMouse(unsigned, unsigned, int, int) override { ++events; }
};

TEST(MouseHookTest, HoldsAreCountedAndTheWindowsStillGetEveryEvent)
{
    reports.clear();
    // The top-level window at 100, 80 on the screen; the views at 20, 30 and 250, 30 in it.
    QPointer<TestWindow> top = new TestWindow(nullptr, "top");
    top->setObjectName("top");
    top->moveWindow({ 100, 80, 500, 380 }, false);
    top->show();
    ASSERT_TRUE(processUntil([&] { return QApplication::activeWindow() == top; }));
    auto* view = new CountingWindow(top, "view", { 20, 30, 220, 230 });
    auto* other = new CountingWindow(top, "other", { 250, 30, 350, 130 });
    // The events go to the top-level's native window, so their points are relative to its corner
    // at 100, 80: a move to 50, 60 is reported as 150, 140.
    QWindow* w = top->windowHandle();

    std::optional<MouseHook> first;
    std::optional<MouseHook> second;
    std::optional<MouseHook> third;
    first.emplace(procA);
    second.emplace(procA);

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> reports;
    };
    // Each report list is exact in content and order; an empty one means the hook must stay
    // silent.
    const Step steps[] = {
        { "two holds of one procedure: one report",
            [&] {
                QTest::mouseMove(w, { 50, 60 });
            },
            { "A move view at 150, 140" } },
        { "a click: the release only",
            [&] {
                QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, { 50, 60 });
            },
            { "A up view at 150, 140" } },
        { "the right button is not reported",
            [&] {
                QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, { 50, 60 });
            },
            {} },
        { "a second procedure hears it too",
            [&] {
                third.emplace(procB);
                QTest::mouseMove(w, { 60, 60 });
            },
            { "A move view at 160, 140", "B move view at 160, 140" } },
        { "the widget under the pointer, not the one holding the capture",
            [&] {
                third.reset();
                // The point 300, 60 lies in "other", which spans 250 to 350 across, while the
                // capture belongs to "view". The hook has to name "other".
                setCapture(view);
                QTest::mouseMove(w, { 300, 60 });
                releaseCapture();
            },
            { "A move other at 400, 140" } },
        { "quiet: nothing",
            [&] {
                // The switch is static, not part of one hold, so it stays on until the next step
                // turns it off.
                MouseHook::setQuiet(true);
                QTest::mouseMove(w, { 70, 60 });
            },
            {} },
        { "no longer quiet",
            [&] {
                MouseHook::setQuiet(false);
                QTest::mouseMove(w, { 80, 60 });
            },
            { "A move view at 180, 140" } },
        { "the first hold released: the second keeps the hook",
            [&] {
                // Emptying the optional destroys the hold, which is how a hold is given up. One of
                // the two for procA is left.
                first.reset();
                QTest::mouseMove(w, { 90, 60 });
            },
            { "A move view at 190, 140" } },
        { "both released: nothing",
            [&] {
                second.reset();
                QTest::mouseMove(w, { 100, 60 });
            },
            {} },
    };
    int events = 0;
    for (const Step& step : steps) {
        reports.clear();
        // The counters keep growing, so each step needs its own starting value. The sum of both
        // views is used because a capture may send the event to the view that is not under the
        // pointer.
        events = view->events + other->events;
        step.act();
        EXPECT_EQ(reports, step.reports) << step.what;
        EXPECT_GT(view->events + other->events, events) << step.what << ": the window got it";
    }
    top->destroyWindow();
}

} // namespace
} // namespace platform::win::test
