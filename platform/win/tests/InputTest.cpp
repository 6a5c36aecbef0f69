/*
 * Drives a shown window and its children with synthetic mouse, key and drop events and checks what
 * reaches their handlers: message numbers, button flags, client points, key codes and paths. Each
 * recording window keeps its handler calls in its own vectors. Button messages and parent notices
 * also go into a journal that the windows of a test share, which shows their order across windows.
 * The fixture shows the top window and waits until it is active, because keyboard focus depends on
 * that; the tests then add children and mostly compare the records with tables of expected values.
 */
#include "platform/base/WinKeys.h"
#include "platform/win/Mailbox.h"
#include "platform/win/Pointer.h"
#include "platform/win/tests/WinTest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QShortcut>
#include <QUrl>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace platform::win::test {
namespace {

using namespace base;

// One onMouse call as it arrived. The defaulted comparison lets a test compare a whole vector of
// calls in one expectation.
struct MouseInput {
    unsigned message = 0;
    unsigned flags = 0;
    int x = 0;
    int y = 0;

    bool operator==(const MouseInput&) const = default;
};

// GoogleTest finds this overload through the argument's namespace and uses it in failure messages.
// The stream goes back to decimal before the coordinates, which would otherwise print in hex.
void PrintTo(const MouseInput& m, std::ostream* out)
{
    *out << "message 0x" << std::hex << m.message << " flags 0x" << m.flags << std::dec << " at "
         << m.x << ", " << m.y;
}

// A window that writes its input into the shared journal and keeps it.
class InputWindow : public TestWindow {
public:
    using TestWindow::TestWindow;

    std::vector<MouseInput> mouse;
    // Points from onParentNotify, in this window's own client coordinates.
    std::vector<QPoint> notified;
    // Pairs of key code and shift code, in order of arrival.
    std::vector<std::pair<int, int>> keysDown;
    std::vector<std::pair<int, int>> keysUp;
    std::vector<std::string> dropped;

protected:
    void onMouse(unsigned message, unsigned flags, int x, int y) override
    {
        mouse.push_back({ message, flags, x, y });
        // Moves stay out of the journal, so a click adds two entries, one for the press and one
        // for the release, however the pointer got there.
        if (message != WM_MOUSEMOVE)
            note("mouse " + name);
    }
    void onParentNotify(int x, int y) override
    {
        notified.emplace_back(x, y);
        note("notify " + name);
    }
    void onKeyDown(int code, int shift) override { keysDown.emplace_back(code, shift); }
    void onKeyUp(int code, int shift) override { keysUp.emplace_back(code, shift); }
    void onDropFiles(const std::string& path) override { dropped.push_back(path); }

private:
    void note(const std::string& entry)
    {
        // A window made without a journal still records in its own vectors.
        if (journal)
            journal->push_back(entry);
    }
};

// A shown and active top-level window of 400 x 300 for each test. Input goes through its platform
// window, as the user's does.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        top = new InputWindow(nullptr, "top", &journal);
        // The rectangle holds edges, not sizes: 500 - 100 gives the width of 400 and 380 - 80 the
        // height of 300.
        top->moveWindow({ 100, 80, 500, 380 }, false);
        top->show();
        // Activation may come only while events are processed, and a child has the keyboard focus
        // only inside the active window. Without the wait, the focus checks of the key tests could
        // fail.
        ASSERT_TRUE(processUntil([&] { return QApplication::activeWindow() == top; }));
    }
    void TearDown() override
    {
        // The QPointer is null if the window has already been deleted.
        if (top)
            top->destroyWindow();
        // Deferred deletions wait for an event loop, and none runs between tests. They are sent
        // here while the journal that the windows point to still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives a handle only once the native window exists, which show() in SetUp takes care of.
    QWindow* platformWindow() const { return top->windowHandle(); }
    // The rectangle is in the parent's client coordinates. The explicit show() is needed because a
    // child added to a visible parent stays hidden until it is shown.
    InputWindow* child(QWidget* parent, const std::string& name, const Rect& rect)
    {
        auto* window = new InputWindow(parent, name, &journal);
        window->moveWindow(rect, false);
        window->show();
        return window;
    }

    std::vector<std::string> journal;
    QPointer<InputWindow> top;
};

// The cases build on each other and must keep their order: the left button goes down in the second
// and is released only in the fifth. The view starts at 20, 30, so 50, 60 in the top-level window
// arrives as 30, 30.
TEST_F(InputTest, MouseInputGivesMessagesKeyFlagsAndClientPoints)
{
    InputWindow* view = child(top, "view", { 20, 30, 220, 230 });
    QWindow* w = platformWindow();
    const auto left = Qt::LeftButton;
    const auto right = Qt::RightButton;
    const auto middle = Qt::MiddleButton;

    struct Case {
        const char* what;
        std::function<void()> act;
        // The newest entry of the view after the action; earlier entries are kept, not cleared
        // between cases.
        MouseInput last;
    };
    const Case cases[] = {
        { "a move without buttons",
            [&] {
                QTest::mouseMove(w, { 50, 60 });
            },
            { WM_MOUSEMOVE, 0, 30, 30 } },
        { "left down with Shift",
            [&] {
                QTest::mousePress(w, left, Qt::ShiftModifier, { 50, 60 });
            },
            { WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 30, 30 } },
        { "a drag with Ctrl",
            [&] {
                QTest::mouseMove(w, { 61, 72 });
            },
            { WM_MOUSEMOVE, MK_LBUTTON, 41, 42 } },
        { "right down while left is held, with Ctrl",
            [&] {
                QTest::mousePress(w, right, Qt::ControlModifier, { 61, 72 });
            },
            { WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_CONTROL, 41, 42 } },
        { "left up: left is no longer held",
            [&] {
                // The flags describe the buttons after the event. The released button is missing
                // from its own up message, while the right one, still held, is present; a down
                // message includes the button just pressed.
                QTest::mouseRelease(w, left, Qt::NoModifier, { 61, 72 });
            },
            { WM_LBUTTONUP, MK_RBUTTON, 41, 42 } },
        { "right up",
            [&] {
                QTest::mouseRelease(w, right, Qt::NoModifier, { 61, 72 });
            },
            { WM_RBUTTONUP, 0, 41, 42 } },
        { "middle down",
            [&] {
                QTest::mousePress(w, middle, Qt::NoModifier, { 25, 35 });
            },
            { WM_MBUTTONDOWN, MK_MBUTTON, 5, 5 } },
        { "middle up",
            [&] {
                QTest::mouseRelease(w, middle, Qt::NoModifier, { 25, 35 });
            },
            { WM_MBUTTONUP, 0, 5, 5 } },
        { "the second press of a double click is a press",
            [&] {
                // A double click ends with a press and a release, so the entry before the last is
                // the second press. It has to arrive as an ordinary WM_LBUTTONDOWN.
                QTest::mouseDClick(w, left, Qt::NoModifier, { 30, 40 });
                ASSERT_GE(view->mouse.size(), 2u);
                EXPECT_EQ(view->mouse[view->mouse.size() - 2],
                    (MouseInput { WM_LBUTTONDOWN, MK_LBUTTON, 10, 10 }));
            },
            { WM_LBUTTONUP, 0, 10, 10 } },
        { "a mouse message posted to the window, with a negative x",
            [&] {
                // The low word is a signed 16-bit number: 0xFFFB is 65531, and 65531 - 65536 = -5.
                // Reading it as unsigned would give a point far to the right.
                view->mailbox()->post(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(0xFFFB, 7));
                // Posting only queues the message, so events must be processed before the view has
                // it.
                ASSERT_TRUE(processUntil([&] { return view->mouse.back().x == -5; }));
            },
            { WM_LBUTTONDOWN, MK_LBUTTON, -5, 7 } },
    };
    for (const Case& c : cases) {
        c.act();
        // Stops before back() is called on an empty vector, which would be undefined.
        ASSERT_FALSE(view->mouse.empty()) << c.what;
        EXPECT_EQ(view->mouse.back(), c.last) << c.what;
    }
    EXPECT_TRUE(top->mouse.empty()) << "mouse input stays with the window under the pointer";
}

// The point 250, 50 lies over b and 390, 290 over neither child, yet both go to a while it holds
// the capture. As a starts at 0, 0, its client points equal those of the top-level window, even
// outside its own 100 x 100.
TEST_F(InputTest, TheWindowHoldingTheCaptureGetsTheMouseWherever)
{
    InputWindow* a = child(top, "a", { 0, 0, 100, 100 });
    InputWindow* b = child(top, "b", { 200, 0, 300, 100 });
    QWindow* w = platformWindow();

    setCapture(a);
    EXPECT_EQ(captureWindow(), a);
    QTest::mouseMove(w, { 250, 50 });
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, { 250, 50 });
    QTest::mouseMove(w, { 390, 290 });
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, { 390, 290 });
    EXPECT_EQ(a->mouse,
        (std::vector<MouseInput> { { WM_MOUSEMOVE, 0, 250, 50 },
            { WM_LBUTTONDOWN, MK_LBUTTON, 250, 50 }, { WM_MOUSEMOVE, MK_LBUTTON, 390, 290 },
            { WM_LBUTTONUP, 0, 390, 290 } }));
    EXPECT_TRUE(b->mouse.empty());
    EXPECT_EQ(captureWindow(), a) << "held until released";

    releaseCapture();
    EXPECT_EQ(captureWindow(), nullptr);
    QTest::mouseMove(w, { 250, 50 });
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, { 250, 50 });
    // One move, one press and one release reach b, while a stays at the four entries from its time
    // as holder.
    EXPECT_EQ(b->mouse.size(), 3u);
    EXPECT_EQ(a->mouse.size(), 4u);

    setCapture(b);
    // The window is destroyed while it holds the capture. If that did not end the capture,
    // captureWindow() would go on naming a window that is gone.
    b->destroyWindow();
    EXPECT_EQ(captureWindow(), nullptr) << "a destroyed window holds nothing";
}

// Keeps the order of the remaining keys and looks at the code only, not at the shift code: { 16, 1
// }, { 9, 1 } becomes { 9, 1 }, because 16 is VK_SHIFT.
std::vector<std::pair<int, int>> withoutModifierKeys(const std::vector<std::pair<int, int>>& keys)
{
    std::vector<std::pair<int, int>> left;
    for (const auto& key : keys) {
        if (key.first != VK_SHIFT && key.first != VK_CONTROL && key.first != VK_MENU)
            left.push_back(key);
    }
    return left;
}

// The shift code is a sum of 1 for Shift, 2 for Ctrl and 4 for Alt, so F3 with Shift and Ctrl
// gives 114 and 3.
TEST_F(InputTest, KeysGiveVirtualKeyCodesAndShiftCodes)
{
    InputWindow* field = child(top, "field", { 0, 0, 100, 100 });
    // Without this, Tab would move the focus instead of reaching onKeyDown.
    field->setWantsAllKeys(true);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
        int shift;
    };
    // Qt reports Shift+Tab as a key of its own, which must come out as 9 with Shift. The 5 key has
    // one Qt code in both places, so the keypad modifier alone decides between 101 and 53.
    const Case cases[] = {
        { Qt::Key_Tab, Qt::NoModifier, 9, 0 },
        { Qt::Key_Backtab, Qt::ShiftModifier, 9, 1 },
        { Qt::Key_Return, Qt::NoModifier, 13, 0 },
        { Qt::Key_Escape, Qt::NoModifier, 27, 0 },
        { Qt::Key_PageUp, Qt::NoModifier, 33, 0 },
        { Qt::Key_PageDown, Qt::NoModifier, 34, 0 },
        { Qt::Key_End, Qt::NoModifier, 35, 0 },
        { Qt::Key_Home, Qt::NoModifier, 36, 0 },
        { Qt::Key_Left, Qt::NoModifier, 37, 0 },
        { Qt::Key_Up, Qt::ShiftModifier, 38, 1 },
        { Qt::Key_Right, Qt::NoModifier, 39, 0 },
        { Qt::Key_Down, Qt::NoModifier, 40, 0 },
        { Qt::Key_C, Qt::ControlModifier, 67, 2 },
        { Qt::Key_F, Qt::ControlModifier, 70, 2 },
        { Qt::Key_F3, Qt::NoModifier, 114, 0 },
        { Qt::Key_F3, Qt::ShiftModifier | Qt::ControlModifier, 114, 3 },
        { Qt::Key_A, Qt::AltModifier, 65, 4 },
        { Qt::Key_5, Qt::KeypadModifier, 101, 0 },
        { Qt::Key_5, Qt::NoModifier, 53, 0 },
    };
    for (const Case& c : cases) {
        field->keysDown.clear();
        field->keysUp.clear();
        // The modifier keys go down and up around the key, with codes of their own.
        QTest::keyClick(platformWindow(), c.key, c.modifiers);
        // A single pair, so a key reported twice fails as well as a wrong code.
        const std::vector<std::pair<int, int>> expected { { c.code, c.shift } };
        const std::string what = QKeySequence(c.key | c.modifiers).toString().toStdString();
        EXPECT_EQ(withoutModifierKeys(field->keysDown), expected) << what;
        EXPECT_EQ(withoutModifierKeys(field->keysUp), expected) << what;
    }
    EXPECT_TRUE(top->keysDown.empty()) << "a window that wants all keys keeps them";
}

TEST_F(InputTest, AWindowThatWantsAllKeysKeepsTabEnterAndArrowsFromFocusAndShortcuts)
{
    struct Case {
        const char* what;
        bool wantsAll;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int handled; // the code onKeyDown got, 0 for none
        bool focusMoves;
        bool shortcutRuns;
    };
    const Case cases[] = {
        { "Tab, wanted", true, Qt::Key_Tab, Qt::NoModifier, 9, false, false },
        { "Tab, not wanted", false, Qt::Key_Tab, Qt::NoModifier, 0, true, false },
        { "Shift+Tab, wanted", true, Qt::Key_Backtab, Qt::ShiftModifier, 9, false, false },
        { "Shift+Tab, not wanted", false, Qt::Key_Backtab, Qt::ShiftModifier, 0, true, false },
        { "Enter, wanted", true, Qt::Key_Return, Qt::NoModifier, 13, false, false },
        { "Enter, not wanted", false, Qt::Key_Return, Qt::NoModifier, 0, false, true },
        { "Down, wanted", true, Qt::Key_Down, Qt::NoModifier, 40, false, false },
        { "Down, not wanted", false, Qt::Key_Down, Qt::NoModifier, 0, false, true },
        { "F5 is no key to keep", true, Qt::Key_F5, Qt::NoModifier, 0, false, true },
    };
    // The field, its neighbour and the shortcuts are made anew in each round, so a moved focus or
    // a used shortcut cannot affect the next case.
    for (const Case& c : cases) {
        InputWindow* field = child(top, "field", { 0, 0, 100, 100 });
        field->setFocusPolicy(Qt::StrongFocus);
        field->setWantsAllKeys(c.wantsAll);
        // A line edit accepts the focus by Tab, which gives Tab and Shift+Tab somewhere to go.
        auto* next = new QLineEdit(top);
        next->show();
        // Shortcuts of the window around it for the keys that have one there.
        int shortcutRuns = 0;
        // The shortcuts end with the round. If those of an earlier round were still alive, Qt
        // would find the key ambiguous and emit activated for neither.
        std::vector<std::unique_ptr<QShortcut>> shortcuts;
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Down, Qt::Key_F5 }) {
            shortcuts.push_back(std::make_unique<QShortcut>(QKeySequence(key), top));
            QObject::connect(
                shortcuts.back().get(), &QShortcut::activated, [&] { ++shortcutRuns; });
        }
        field->setFocus();
        ASSERT_TRUE(field->hasFocus()) << c.what;

        QTest::keyClick(platformWindow(), c.key, c.modifiers);
        const auto keys = withoutModifierKeys(field->keysDown);
        // Takes the first key that is not a modifier, since Shift+Tab also brings the Shift key
        // itself.
        const int handled = keys.empty() ? 0 : keys.front().first;
        EXPECT_EQ(handled, c.handled) << c.what;
        EXPECT_EQ(!field->hasFocus(), c.focusMoves) << c.what;
        EXPECT_EQ(shortcutRuns, c.shortcutRuns ? 1 : 0) << c.what;

        // Removed at once, so that it is no stop for Tab in the next round.
        delete next;
        field->destroyWindow();
    }
}

// In the top-level window, inner starts at 30, 30 (10 + 20 each way), the line edit covers x 240
// to 299 and y 30 to 49, and the label x 130 to 179 and y 130 to 149. The points of the cases are
// chosen from these areas.
TEST_F(InputTest, ALeftPressIsReportedToEveryAncestorBeforeTheWindowUnderThePointerGetsIt)
{
    InputWindow* outer = child(top, "outer", { 10, 10, 310, 210 });
    InputWindow* inner = child(outer, "inner", { 20, 20, 220, 170 });
    auto* field = new QLineEdit(outer);
    field->setGeometry(230, 20, 60, 20);
    field->show();
    // A plain text label ignores mouse presses, so Qt offers them to its parent next. That second
    // delivery must not produce the notices again.
    auto* label = new QLabel("text", inner);
    label->setGeometry(100, 100, 50, 20);
    label->show();
    QWindow* w = platformWindow();

    struct Case {
        const char* what;
        Qt::MouseButton button;
        QPoint at; // in the top-level window
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        { "a click in the grandchild window: parent and grandparent before the window",
            Qt::LeftButton, { 40, 50 },
            { "notify outer", "notify top", "mouse inner", "mouse inner" } },
        { "a click in a Qt control reaches the windows above it", Qt::LeftButton, { 250, 35 },
            { "notify outer", "notify top" } },
        { "a click that a label leaves to its window counts once", Qt::LeftButton, { 135, 135 },
            { "notify inner", "notify outer", "notify top", "mouse inner", "mouse inner" } },
        { "the right button is not reported", Qt::RightButton, { 40, 50 },
            { "mouse inner", "mouse inner" } },
    };
    for (const Case& c : cases) {
        QTest::mouseMove(w, c.at);
        // Drops the entries of the case before; the move just made left none.
        journal.clear();
        QTest::mouseClick(w, c.button, Qt::NoModifier, c.at);
        EXPECT_EQ(journal, c.journal) << c.what;
    }

    journal.clear();
    // Sent straight to the widget, this press does not pass through the platform window as the
    // clicks above do.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(145, 125), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(inner, &press);
    EXPECT_EQ(journal, (std::vector<std::string> { "mouse inner" }))
        << "a press the program sends itself is not reported";

    // Each ancestor has the point in its own client coordinates: the first press was at 40, 50 of
    // the top-level window.
    ASSERT_FALSE(outer->notified.empty());
    // outer starts at 10, 10, so the point is 40 - 10 and 50 - 10.
    EXPECT_EQ(outer->notified.front(), QPoint(30, 40));
    EXPECT_EQ(top->notified.front(), QPoint(40, 50));
}

// The events are sent directly to the target, without a real drag.
TEST_F(InputTest, ADropGivesTheFirstLocalFile)
{
    InputWindow* target = child(top, "target", { 0, 0, 200, 200 });
    target->setAcceptsDroppedFiles(true);

    struct Case {
        const char* what;
        QList<QUrl> urls;
        bool accepted;
        std::vector<std::string> dropped;
    };
    // The web address comes first in the list and is passed over; the second local file is left
    // out. The accented letter becomes the two UTF-8 bytes C3 A9.
    const Case cases[] = {
        { "the first local file, as the file system's bytes",
            { QUrl("http://example.com/a.htm"), QUrl::fromLocalFile(u"/tmp/caf\u00e9 menu.htm"_qs),
                QUrl::fromLocalFile("/tmp/second.htm") },
            true, { "/tmp/caf\xC3\xA9 menu.htm" } },
        { "no local file: the drop is refused", { QUrl("http://example.com/a.htm") }, false, {} },
    };
    for (const Case& c : cases) {
        target->dropped.clear();
        QMimeData data;
        data.setUrls(c.urls);
        // The enter event has to go before the drop, because Qt gives a drop to the widget that
        // accepted the drag.
        QDragEnterEvent enter(
            QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted) << c.what;
        // Sent in the refused case too, to show that no path comes out of it.
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        EXPECT_EQ(target->dropped, c.dropped) << c.what;
    }
}

} // namespace
} // namespace platform::win::test
