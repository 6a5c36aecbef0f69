/*
 * Drives the view's mouse, command, cursor and timer handlers and checks what comes out. The
 * handlers are mostly called directly with flags and a point; a scripted selection supplies the
 * link, border or drag state and logs the calls it gets, while a recording page keeps commands,
 * animation steps and the scroll position. What the view posts to the control is collected by
 * TakePosted, which also empties the collection, and Lines turns it into text for comparison.
 * Tests therefore call TakePosted between steps to keep their messages apart. Some timer checks
 * also run the event loop.
 */
#include "control/render/CPageView.h"
#include "control/render/ViewMessages.h"
#include "control/render/tests/PageViewTesting.h"
#include "platform/base/WinKeys.h"
#include "platform/com/CursorHandles.h"
#include "platform/win/Cursors.h"
#include "platform/win/Pointer.h"
#include "platform/win/testing/ManualClock.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using platform::base::MK_CONTROL;
using platform::base::MK_LBUTTON;
using platform::base::MK_MBUTTON;
using platform::base::MK_RBUTTON;
using platform::base::MK_SHIFT;
using platform::win::WPARAM;

// The messages and records, one line each, for comparing by eye.
std::vector<std::string> Lines(const std::vector<Posted>& posted)
{
    std::vector<std::string> lines;
    for (const Posted& p : posted) {
        std::string name;
        switch (p.message) {
        case WM_VIEW_REQUEST:
            name = "VIEW_REQUEST";
            break;
        case WM_VIEW_HOVER:
            name = "VIEW_HOVER";
            break;
        case WM_VIEW_MOUSEDOWN:
            name = "MOUSEDOWN";
            break;
        case WM_VIEW_MOUSEUP:
            name = "MOUSEUP";
            break;
        case WM_VIEW_MOUSEMOVE:
            name = "MOUSEMOVE";
            break;
        default:
            // Other messages show as their number, such as 273 for the search line's command.
            name = std::to_string(p.message);
        }
        // The cast lets a wParam of -1 show as -1 instead of a huge unsigned number.
        lines.push_back(name + " " + std::to_string(static_cast<int>(p.wParam))
            + (p.record.empty() ? "" : " " + p.record));
    }
    return lines;
}

using Strings = std::vector<std::string>;

TEST(PageViewRecords, ALeftPressAsksForTheLinkAndAReleaseOnlyOverALink)
{
    ViewFixture f;
    f.selection->PointAtLink("http://web.test/next.htm");
    f.selection->target = "main";
    f.selection->calls.clear();

    // The mouse record is posted before the request. The number after "request" is 1 for the press
    // and 0 for the release.
    f.view.OnLButtonDown(MK_LBUTTON, 20, 30);
    EXPECT_EQ(Lines(f.TakePosted()),
        (Strings { "MOUSEDOWN 1 mouse 20,30 0",
            "VIEW_REQUEST 0 request 1 http://web.test/next.htm main" }));

    f.view.OnLButtonUp(0, 20, 30);
    EXPECT_EQ(Lines(f.TakePosted()),
        (Strings {
            "MOUSEUP 1 mouse 20,30 0", "VIEW_REQUEST 0 request 0 http://web.test/next.htm main" }));

    // Away from a link the release asks for nothing; the press still activates the frame. The
    // refreshes after the clicks (-1) tell the control nothing.
    f.selection->PointAtNothing();
    f.view.OnLButtonDown(MK_LBUTTON, 40, 30);
    f.view.OnLButtonUp(0, 40, 30);
    EXPECT_EQ(Lines(f.TakePosted()),
        (Strings { "MOUSEDOWN 1 mouse 40,30 0", "VIEW_REQUEST 0 request 1  main",
            "MOUSEUP 1 mouse 40,30 0" }));
    // A press hit-tests first and then tells the selection; a release tells it first and hit-tests
    // again afterwards, which is the refresh.
    EXPECT_EQ(f.selection->calls,
        (Strings { "DragTo 20,30", "ButtonDown", "ButtonUp", "DragTo 20,30", "DragTo 40,30",
            "ButtonDown", "ButtonUp", "DragTo 40,30" }));
}

TEST(PageViewRecords, EachHeldButtonIsOneMouseDownAndTheRightButtonAsksForTheMenu)
{
    ViewFixture f;
    // Two button flags in one call give two MOUSEDOWN messages, 1 and 2, but a single request, the
    // left button's.
    f.view.OnLButtonDown(MK_LBUTTON | MK_RBUTTON, 5, 6);
    const std::vector<Posted> left = f.TakePosted();
    ASSERT_EQ(Lines(left),
        (Strings {
            "MOUSEDOWN 1 mouse 5,6 0", "MOUSEDOWN 2 mouse 5,6 0", "VIEW_REQUEST 0 request 1  " }));

    f.selection->PointAtLink("http://web.test/menu.htm");
    f.view.OnRButtonDown(MK_RBUTTON, 7, 8);
    f.view.OnRButtonUp(0, 7, 8);
    // The middle button is numbered 4, not by its MK_ flag, and asks for nothing. Control counts 2
    // and Shift 1 in the last number.
    f.view.OnMButtonDown(MK_MBUTTON | MK_CONTROL, 9, 9);
    f.view.OnMButtonUp(MK_SHIFT, 9, 9);
    EXPECT_EQ(Lines(f.TakePosted()),
        (Strings { "MOUSEDOWN 2 mouse 7,8 0", "VIEW_REQUEST 2 request 1 http://web.test/menu.htm ",
            "MOUSEUP 2 mouse 7,8 0", "MOUSEDOWN 4 mouse 9,9 2", "MOUSEUP 4 mouse 9,9 1" }));
}

TEST(PageViewRecords, AltHeldSetsTheShiftBit4)
{
    ViewFixture f;
    f.view.activateWindow();
    QWindow* window = f.view.window()->windowHandle();
    ASSERT_NE(window, nullptr);
    // The MK_ flags have no bit for Alt, so the key press goes through the window for Qt to take
    // note of it. Shift and Alt then give 1 + 4 = 5; once Alt is released, Control alone gives 2.
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    f.view.OnLButtonDown(MK_LBUTTON | MK_SHIFT, 1, 2);
    QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
    f.view.OnLButtonUp(MK_CONTROL, 1, 2);

    EXPECT_EQ(Lines(f.TakePosted()),
        (Strings {
            "MOUSEDOWN 1 mouse 1,2 5", "VIEW_REQUEST 0 request 1  ", "MOUSEUP 1 mouse 1,2 2" }));
}

TEST(PageViewRecords, HoverIsPostedWhenTheLinkOrItsTitleChanges)
{
    ViewFixture f;
    f.view.OnMouseMove(0, 10, 10);
    f.TakePosted();

    // The link changes during DragTo, that is in the middle of the view's own move handling, as a
    // real hit test would do it.
    f.selection->onDragTo = [&](int, int) { f.selection->PointAtLink("a.htm"); };
    f.view.OnMouseMove(0, 11, 10);
    f.view.OnMouseMove(0, 12, 10);
    f.selection->onDragTo = [&](int, int) { f.selection->PointAtLink("a.htm", "About"); };
    f.view.OnMouseMove(0, 13, 10);
    f.selection->onDragTo = [&](int, int) { f.selection->PointAtNothing(); };
    // Leaving the link is a change too and posts hover 0 with no address or title.
    f.view.OnMouseMove(0, 14, 10);

    EXPECT_EQ(Lines(f.TakePosted()),
        (Strings { "MOUSEMOVE 0 mouse 11,10 0", "VIEW_HOVER 0 hover 1 a.htm ",
            "MOUSEMOVE 0 mouse 12,10 0", "MOUSEMOVE 0 mouse 13,10 0",
            "VIEW_HOVER 0 hover 1 a.htm About", "MOUSEMOVE 0 mouse 14,10 0",
            "VIEW_HOVER 0 hover 0  " }));
}

// A record that counts its deletions.
struct CountingRecord : ViewRecord {
    explicit CountingRecord(int& deleted)
        : m_deleted(deleted)
    {
    }
    ~CountingRecord() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST(PageViewRecords, EachRecordHoldsThePageUntilItGoesAndNothingIsPostedWhileTheControlCloses)
{
    ViewFixture f;
    int deleted = 0;
    ASSERT_EQ(f.recording.uses, 0);

    // The record is handed over by value, so it is deleted whether the post succeeds or is
    // refused; the counter therefore goes up by one with each of the four posts.
    EXPECT_TRUE(f.view.PostToControl(WM_VIEW_HOVER, 0, std::make_unique<CountingRecord>(deleted)));
    // The seam let the event go, as the control's handler does.
    EXPECT_EQ(f.TakePosted().size(), 1u);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(f.recording.uses, 0);

    f.host.closing = true;
    EXPECT_FALSE(f.view.PostToControl(WM_VIEW_HOVER, 0, std::make_unique<CountingRecord>(deleted)));
    f.view.OnLButtonDown(MK_LBUTTON, 1, 1);
    EXPECT_EQ(deleted, 2);
    f.host.closing = false;

    // A control window gone: its mailbox refuses, and the record goes at once.
    f.host.mailbox->close();
    EXPECT_FALSE(f.view.PostToControl(WM_VIEW_HOVER, 0, std::make_unique<CountingRecord>(deleted)));
    EXPECT_EQ(deleted, 3);

    // Without a page.
    f.host.mailbox = std::make_shared<platform::win::Mailbox>(&f.control);
    // The mailbox is a fresh one because the closed one would refuse by itself, which would hide
    // the check for the page.
    f.host.page = nullptr;
    EXPECT_FALSE(f.view.PostToControl(WM_VIEW_HOVER, 0, std::make_unique<CountingRecord>(deleted)));
    EXPECT_EQ(deleted, 4);
    EXPECT_TRUE(f.TakePosted().empty());
    EXPECT_EQ(f.recording.uses, 0);
}

TEST(PageViewCommands, FieldCommandsGoToThePageAndTheSearchLineToTheControl)
{
    ViewFixture f;
    f.selection->target = "results";
    // While this is set, a field command makes the page hand back the address, and the view asks
    // for it in the target "results".
    f.recording.submitUrl = "http://web.test/find?q=cat";

    // A submit button clicked.
    EXPECT_TRUE(f.view.OnCommand(1003, 0));
    // The search line's command goes on unchanged.
    EXPECT_TRUE(f.view.OnCommand(120, 0xFFFD));
    // Drop-down lists open and close in a window of their own.
    EXPECT_TRUE(f.view.OnCommand(1004, 7));
    EXPECT_TRUE(f.view.OnCommand(1004, 8));
    // Tab in a field that submits nothing.
    f.recording.submitUrl.clear();
    EXPECT_TRUE(f.view.OnCommand(1001, 0xFFFF));
    // Not a field's window.
    EXPECT_FALSE(f.view.OnCommand(77, 0));

    // The list's 7 and 8 and the search line's 120 do not reach the page. 0xFFFF arrives as -1, so
    // the page gets the code as a signed 16-bit number.
    EXPECT_EQ(f.recording.commands, (Strings { "1003 0", "1001 -1" }));
    const std::vector<Posted> posted = f.TakePosted();
    // 273 is WM_COMMAND. OnCommand returned true for 1001 too, yet that adds no request since the
    // address was empty.
    EXPECT_EQ(Lines(posted),
        (Strings { "VIEW_REQUEST 0 request 1 http://web.test/find?q=cat results", "273 120" }));
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].lParam, 0xFFFD);
    EXPECT_EQ(f.recording.uses, 0);
}

TEST(PageViewCommands, AClickOnAnImageInputRunsItsCommand)
{
    ViewFixture f;
    f.recording.submitUrl = "http://web.test/go?x.x=3&x.y=4";
    // The selection reports a field command under the pointer, so the press runs 1002 with code 0
    // and asks for the address the page gives back instead of just activating the frame.
    f.selection->commandId = 1002;
    f.view.OnLButtonDown(MK_LBUTTON, 3, 4);
    EXPECT_EQ(f.recording.commands, (Strings { "1002 0" }));
    EXPECT_EQ(Lines(f.TakePosted()),
        (Strings { "MOUSEDOWN 1 mouse 3,4 0",
            "VIEW_REQUEST 0 request 1 http://web.test/go?x.x=3&x.y=4 " }));
}

TEST(PageViewCommands, ABarActionActivatesTheFrame)
{
    ViewFixture f;
    f.Content(300, 2000);
    QScrollBar* bar = f.view.GetVScrollBar();
    ASSERT_NE(bar, nullptr);
    f.TakePosted();

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);

    EXPECT_EQ(Lines(f.TakePosted()),
        (Strings { "VIEW_REQUEST -1 request 1  ", "VIEW_REQUEST 0 request 1  ",
            "VIEW_REQUEST -1 request 1  " }));
    // The line down and the line up cancel out, which leaves one page, the height of the view.
    EXPECT_EQ(f.recording.GetScrollPosition().y, f.view.GetPageRect().height());
}

// The drag selection's autoscroll with the clock the test moves.
TEST(PageViewMouse, HoldingTheButtonBelowTheViewScrolls80PixelsAtMostEvery200Ms)
{
    // The test moves the time itself with clock.advance, so the limit of 200 ms can be checked to
    // the millisecond.
    platform::win::ManualClock clock(100000);
    ViewFixture f;
    f.Content(300, 3000);
    f.view.OnLButtonDown(MK_LBUTTON, 50, 50);
    f.selection->state = ISelection::Dragging;
    // A move inside with the drag under way takes the capture and starts timer 1.
    f.view.OnMouseMove(MK_LBUTTON, 50, 60);
    EXPECT_EQ(platform::win::captureWindow(), &f.view);
    EXPECT_TRUE(f.view.IsTimerRunning(CPageView::SelectionTimer));

    // A step is twice the distance below the view: 40 pixels give 80.
    const int below = f.view.GetPageRect().bottom + 40;
    f.view.OnMouseMove(MK_LBUTTON, 50, below);
    EXPECT_EQ(f.recording.GetScrollPosition().y, 80);
    // Within 200 ms nothing more, moved or not.
    clock.advance(200);
    // Exactly 200 ms is not enough, the gap has to be longer. The new point is remembered all the
    // same and sets the next step.
    f.view.OnMouseMove(MK_LBUTTON, 50, below + 1);
    f.view.OnTimer(CPageView::SelectionTimer);
    EXPECT_EQ(f.recording.GetScrollPosition().y, 80);

    // Standing still, the timer scrolls once more after 200 ms: 2 x 41 this time.
    clock.advance(1);
    // The manual clock is now 201 ms past the last scroll, but the timer needs real time, so
    // events run until it fires.
    ASSERT_TRUE(RunEventsUntil([&] { return f.recording.GetScrollPosition().y != 80; }));
    EXPECT_EQ(f.recording.GetScrollPosition().y, 162);
    f.view.OnTimer(CPageView::SelectionTimer);
    EXPECT_EQ(f.recording.GetScrollPosition().y, 162);

    // The release ends the drag: capture and timer go.
    f.view.OnLButtonUp(0, 50, 60);
    EXPECT_EQ(platform::win::captureWindow(), nullptr);
    EXPECT_FALSE(f.view.IsTimerRunning(CPageView::SelectionTimer));
}

TEST(PageViewMouse, TheHookFlagsKeepThePointerOutOfTheSelection)
{
    ViewFixture f;
    f.view.OnMouseMove(0, 10, 10);
    EXPECT_TRUE(f.view.IsHoverOwner());
    f.selection->calls.clear();

    // Outside the view (-2): the hover ends; over a child window (-3) of a normal page the point
    // is hit-tested as usual.
    f.view.OnMouseMove(CPageView::HookOverChild, 20, 20);
    f.view.OnMouseMove(CPageView::HookOutside, 30, 30);
    EXPECT_EQ(f.selection->calls, (Strings { "DragTo 20,20", "MouseLeave" }));
    EXPECT_FALSE(f.view.IsHoverOwner());
    // The hook's moves reach the control without buttons.
    EXPECT_EQ(Lines(f.TakePosted()),
        (Strings { "MOUSEMOVE 0 mouse 10,10 0", "MOUSEMOVE 0 mouse 20,20 0",
            "MOUSEMOVE 0 mouse 30,30 0" }));
}

// Which cursor the view shows.
enum class Expect { Unchanged, Arrow, SizeNS, SizeWE, Link, LinkLoading, Loading, Custom };

struct CursorCase {
    const char* name;
    bool link;
    // A HoveringBorder value here picks a size cursor, and orientation tells which: between rows
    // north-south, between columns west-east.
    int border;
    int orientation;
    bool dragging;
    bool loading;
    bool busy;
    // Flags of one more move made before UpdateCursor; 0 means no such move.
    int lastFlags;
    bool custom;
    Expect expected;
};

// Lets gtest print a failing case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const CursorCase& c)
{
    return out << c.name;
}

// Cursors built from pictures share the shape Qt::BitmapCursor, so shape() cannot tell them apart
// and their pixels are compared instead.
QImage PixelsOf(const QCursor& cursor)
{
    return cursor.pixmap().toImage();
}

class UpdateCursorTest : public ::testing::TestWithParam<CursorCase> { };

TEST_P(UpdateCursorTest, ShowsWhatLiesUnderThePointer)
{
    const CursorCase& c = GetParam();
    ViewFixture f;
    // A cursor the view never picks by itself, to see whether it changed.
    const QCursor marker(Qt::CrossCursor);
    const QCursor custom(Qt::PointingHandCursor);
    // UpdateCursor acts for a view that owns the hover or the capture, so a move has to come
    // first.
    f.view.OnMouseMove(0, 10, 10);
    ASSERT_TRUE(f.view.IsHoverOwner());
    // Set after the move that takes the hover, so a cursor shown by that move does not hide the
    // result.
    f.view.setCursor(marker);
    if (c.custom)
        f.host.cursor = platform::com::cursorHandle(custom);
    if (c.link)
        f.selection->PointAtLink("a.htm");
    f.selection->border = c.border;
    f.selection->orientation = c.orientation;
    f.selection->state = c.dragging ? ISelection::Dragging : ISelection::None;
    f.host.loading = c.loading;
    f.host.busy = c.busy;
    if (c.lastFlags != 0) {
        // The hook reports a move over a child window: the view still owns the hover.
        f.view.OnMouseMove(c.lastFlags, 10, 10);
        ASSERT_TRUE(f.view.IsHoverOwner() || c.lastFlags != CPageView::HookOverChild);
    }

    f.view.UpdateCursor();

    const QCursor shown = f.view.cursor();
    switch (c.expected) {
    case Expect::Unchanged:
        EXPECT_EQ(shown.shape(), Qt::CrossCursor);
        break;
    case Expect::Arrow:
        EXPECT_EQ(shown.shape(), Qt::ArrowCursor);
        break;
    case Expect::SizeNS:
        EXPECT_EQ(shown.shape(), Qt::SizeVerCursor);
        break;
    case Expect::SizeWE:
        EXPECT_EQ(shown.shape(), Qt::SizeHorCursor);
        break;
    case Expect::Custom:
        EXPECT_EQ(shown.shape(), Qt::PointingHandCursor);
        break;
    case Expect::Link:
    case Expect::LinkLoading:
    case Expect::Loading: {
        // 288 is a link on a loaded page, 289 a link while the page loads or the control is busy,
        // 308 no link while loading.
        const int id = c.expected == Expect::Link ? 288
            : c.expected == Expect::LinkLoading   ? 289
                                                  : 308;
        EXPECT_EQ(PixelsOf(shown), PixelsOf(*platform::win::resourceCursor(id))) << id;
        break;
    }
    }
}

constexpr int Rows = ISelection::BetweenRows;
constexpr int Columns = ISelection::BetweenColumns;
constexpr int Hover = ISelection::HoveringBorder;
constexpr int Outside = CPageView::HookOutside;
constexpr int OverChild = CPageView::HookOverChild;

// The cases fix the order of choice. The row border case also has a link, so a border beats a
// link; a link beats plain loading; during a drag the link is passed over and the arrow shows.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateCursorTest,
    ::testing::Values(
        // The control's CursorHandle wins over everything.
        CursorCase { "custom", true, Hover, Rows, false, true, false, 0, true, Expect::Custom },
        CursorCase {
            "row border", true, Hover, Rows, false, false, false, 0, false, Expect::SizeNS },
        CursorCase {
            "column border", false, Hover, Columns, false, false, false, 0, false, Expect::SizeWE },
        CursorCase { "link, loaded", true, 0, 0, false, false, false, 0, false, Expect::Link },
        CursorCase {
            "link, page loading", true, 0, 0, false, true, false, 0, false, Expect::LinkLoading },
        CursorCase {
            "link, control busy", true, 0, 0, false, false, true, 0, false, Expect::LinkLoading },
        CursorCase { "nothing, loaded", false, 0, 0, false, false, false, 0, false, Expect::Arrow },
        CursorCase {
            "nothing, loading", false, 0, 0, false, true, false, 0, false, Expect::Loading },
        // From the hook over a child window the child's cursor stays.
        CursorCase { "nothing, over a child", false, 0, 0, false, false, false, OverChild, false,
            Expect::Unchanged },
        // A link while drag-selecting shows what the drag shows.
        CursorCase { "link, dragging", true, 0, 0, true, false, false, 0, false, Expect::Arrow },
        CursorCase { "nothing, dragging, loading", false, 0, 0, true, true, false, 0, false,
            Expect::Loading }));

TEST(UpdateCursor, AViewThatNeitherHoversNorHoldsTheCaptureLeavesTheCursor)
{
    ViewFixture f;
    f.view.OnMouseMove(0, 10, 10);
    f.view.OnMouseMove(Outside, 500, 500);
    ASSERT_FALSE(f.view.IsHoverOwner());
    f.view.setCursor(Qt::CrossCursor);
    // A link would call for another cursor, so the unchanged cross shows that UpdateCursor left it
    // alone.
    f.selection->PointAtLink("a.htm");
    f.view.UpdateCursor();
    EXPECT_EQ(f.view.cursor().shape(), Qt::CrossCursor);
}

// A view that tells which of its timers still ran once its destroy handler was done.
class DoomedView final : public CPageView {
public:
    DoomedView(ILayoutHost& host, std::vector<bool>& timersAfterDestroy)
        : CPageView(host)
        , m_timers(timersAfterDestroy)
    {
    }

protected:
    // The base class runs first so that the timers are read after its clean-up. They go into the
    // test's vector, which the test can still read once the view's window is destroyed.
    void onDestroy() override
    {
        CPageView::onDestroy();
        m_timers = { IsTimerRunning(SelectionTimer), IsTimerRunning(AnimationTimer) };
    }

private:
    std::vector<bool>& m_timers;
};

TEST(PageViewTimers, TheAnimationTimerStepsThePage)
{
    ViewFixture f;
    f.view.StartAnimationTimer();
    EXPECT_FALSE(f.view.IsTimerRunning(CPageView::AnimationTimer)) << "nothing animates";
    f.recording.animated = true;
    f.view.StartAnimationTimer();
    ASSERT_TRUE(f.view.IsTimerRunning(CPageView::AnimationTimer));
    // Two steps show that the timer repeats; it needs the event loop to run.
    ASSERT_TRUE(RunEventsUntil([&] { return f.recording.steps >= 2; }));
    f.view.StopAnimationTimer();
    EXPECT_FALSE(f.view.IsTimerRunning(CPageView::AnimationTimer));
}

TEST(PageViewTimers, ADestroyedViewLeavesTheRegistryAndItsTimersStop)
{
    // Taken before the fixture, whose own view registers as well: with the doomed one that makes
    // before + 2, and before + 1 once it is gone.
    const int before = CPageView::RegisteredCount();
    ViewFixture f;
    f.recording.animated = true;
    std::vector<bool> timersAfterDestroy;
    auto* doomed = new DoomedView(f.host, timersAfterDestroy);
    auto scripted = std::make_unique<ScriptedSelection>();
    // SetSelection takes over the pointer, so a reference is kept here; it is good while the view
    // holds the selection.
    ScriptedSelection& selection = *scripted;
    doomed->SetSelection(std::move(scripted));
    doomed->resize(200, 100);
    doomed->show();
    doomed->RecalcLayoutSize();
    EXPECT_EQ(CPageView::RegisteredCount(), before + 2);

    // Both timers run: the animation, and a drag selection under way.
    doomed->StartAnimationTimer();
    // With the state at Dragging, the next move with the left button held starts the selection
    // timer.
    selection.state = ISelection::Dragging;
    doomed->OnMouseMove(MK_LBUTTON, 11, 10);
    ASSERT_TRUE(doomed->IsTimerRunning(CPageView::AnimationTimer));
    ASSERT_TRUE(doomed->IsTimerRunning(CPageView::SelectionTimer));

    doomed->destroyWindow();
    EXPECT_EQ(timersAfterDestroy, (std::vector<bool> { false, false }));
    EXPECT_EQ(CPageView::RegisteredCount(), before + 1);
    const std::vector<CPageView*> mine = CPageView::RegisteredViews(std::this_thread::get_id());
    ASSERT_FALSE(mine.empty());
    // The doomed view was created after this one, so finding this one last shows that the right
    // entry went.
    EXPECT_EQ(mine.back(), &f.view);
    EXPECT_EQ(f.view.controlId(), CPageView::ViewId);
    EXPECT_EQ(f.view.objectName(), QString("QuillonPageWnd"));
}

} // namespace
} // namespace marvik::testing
