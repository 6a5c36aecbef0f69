#include "control/document/CFrameSetElement.h"
#include "control/render/CDisplayList.h"
#include "control/render/CPageView.h"
#include "control/render/CSelection.h"
#include "control/render/tests/PageViewTesting.h"
#include "platform/base/WinKeys.h"
#include "platform/win/MouseHook.h"
#include "platform/win/Pointer.h"
#include "platform/win/testing/ManualClock.h"
#include "platform/win/tests/PixelCheck.h"

#include <QImage>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The view's drags with its own selection, driven by mouse events: text selected with the capture
// and timer 1, autoscrolling while the pointer is below the view, frame borders dragged with the
// hook quiet and the tracker painted.
namespace marvik::testing {
namespace {

using platform::base::MK_LBUTTON;
using platform::base::Rect;
using Strings = std::vector<std::string>;

constexpr const char* Lines3 = "<body>first line of text<br>second line here<br>third";

CSelection& RealSelection(ViewFixture& f)
{
    PagePass(f.host);
    f.view.SetSelection(nullptr);
    return dynamic_cast<CSelection&>(f.view.GetSelection());
}

std::string Notice(ViewFixture& f, int state, int start, int length)
{
    return ControlHost::SelectionNotice(f.page->GetHandle(), state, start, length);
}

QImage Shown(ViewFixture& f)
{
    f.view.updateNow();
    return f.view.screen()->grabWindow(f.view.winId()).toImage();
}

TEST(PageViewDrag, PressDragAndReleaseOverTextSelectIt)
{
    ViewFixture f(Lines3);
    CSelection& s = RealSelection(f);
    QTest::mousePress(&f.view, Qt::LeftButton, {}, { 30, 15 });
    QTest::mouseMove(&f.view, { 60, 15 });
    EXPECT_EQ(s.GetState(), CSelection::Dragging);
    // The drag under way takes the capture and timer 1 at the next move.
    QTest::mouseMove(&f.view, { 60, 30 });
    EXPECT_EQ(platform::win::captureWindow(), &f.view);
    EXPECT_TRUE(f.view.IsTimerRunning(CPageView::SelectionTimer));
    QTest::mouseRelease(&f.view, Qt::LeftButton, {}, { 60, 30 });
    EXPECT_EQ(s.GetState(), CSelection::Selected);
    EXPECT_EQ(f.host.selectionChanges,
        (Strings {
            Notice(f, 2, 0, 0), Notice(f, 1, 2, 5), Notice(f, 1, 2, 23), Notice(f, 3, 2, 23) }));
    EXPECT_EQ(platform::win::captureWindow(), nullptr);
    EXPECT_FALSE(f.view.IsTimerRunning(CPageView::SelectionTimer));
    EXPECT_EQ(f.view.selection.state, SelectionState::Selected);

    // A click without a move clears it and leaves nothing selected.
    f.host.selectionChanges.clear();
    QTest::mouseClick(&f.view, Qt::LeftButton, {}, { 100, 30 });
    EXPECT_EQ(s.GetState(), CSelection::None);
    EXPECT_EQ(f.host.selectionChanges,
        (Strings { Notice(f, 0, 0, 0), Notice(f, 2, 0, 0), Notice(f, 0, 0, 0) }));
}

TEST(PageViewDrag, APressOnALinkFollowedOnThePressKeepsTheSelection)
{
    ViewFixture f("<body>Go <a href=\"a.htm\">the link</a> now and more");
    CSelection& s = RealSelection(f);
    ASSERT_TRUE(s.SetRange(CSelection::Selected, 12, 15));
    f.host.hyperlinkOnMouseDown = true;
    QTest::mouseClick(&f.view, Qt::LeftButton, {}, { 40, 15 });
    EXPECT_EQ(s.GetState(), CSelection::Selected);
    EXPECT_EQ(s.GetStart().textOffset, 12);
}

// The page leaving the view (its display role changes) ends the drag: what was dragged stays
// selected, and the capture and timer go.
TEST(PageViewDrag, EndingTheDragFromOutsideKeepsWhatWasDragged)
{
    ViewFixture f(Lines3);
    CSelection& s = RealSelection(f);
    QTest::mousePress(&f.view, Qt::LeftButton, {}, { 30, 15 });
    QTest::mouseMove(&f.view, { 60, 15 });
    QTest::mouseMove(&f.view, { 60, 30 });
    ASSERT_EQ(platform::win::captureWindow(), &f.view);
    f.view.EndDragSelect();
    EXPECT_EQ(s.GetState(), CSelection::Selected);
    EXPECT_EQ(platform::win::captureWindow(), nullptr);
    EXPECT_FALSE(f.view.IsTimerRunning(CPageView::SelectionTimer));
    QTest::mouseRelease(&f.view, Qt::LeftButton, {}, { 60, 30 });
}

// Below the view the selection goes on growing while the view scrolls, moved or not.
TEST(PageViewDrag, DraggingBelowTheViewExtendsTheSelectionAsTheViewScrolls)
{
    platform::win::ManualClock clock(100000);
    std::string tall = "<body>";
    for (int i = 0; i < 60; ++i)
        tall += "line " + std::to_string(i) + "<br>";
    ViewFixture f(tall);
    CSelection& s = RealSelection(f);
    f.view.RecalcLayoutSize();
    f.view.UpdateScrollInfo();
    QTest::mousePress(&f.view, Qt::LeftButton, {}, { 20, 15 });
    QTest::mouseMove(&f.view, { 20, 100 });
    QTest::mouseMove(&f.view, { 20, 120 });
    ASSERT_EQ(s.GetState(), CSelection::Dragging);
    const int before = s.GetEnd().item;

    const int below = f.view.GetPageRect().bottom + 40;
    QTest::mouseMove(&f.view, { 20, below });
    EXPECT_EQ(f.recording.GetScrollPosition().y, 80);
    const int once = s.GetEnd().item;
    EXPECT_GT(once, before);
    // The end lies at the point in the document as it was before the scroll.
    const CDisplayItem& end = *f.recording.GetDisplayList()->GetAt(once);
    EXPECT_TRUE(end.rect.top <= below && below < end.rect.bottom) << end.rect.top;

    clock.advance(201);
    f.view.OnTimer(CPageView::SelectionTimer);
    EXPECT_EQ(f.recording.GetScrollPosition().y, 160);
    EXPECT_GT(s.GetEnd().item, once);
    QTest::mouseRelease(&f.view, Qt::LeftButton, {}, { 20, below });
    EXPECT_EQ(s.GetState(), CSelection::Selected);
}

constexpr const char* Rows
    = "<frameset rows=\"100,*\"><frame src=a.htm><frame src=b.htm></frameset>";
constexpr const char* Cols
    = "<frameset cols=\"200,*\"><frame src=a.htm><frame src=b.htm></frameset>";

// Hovering a border shows the sizing cursor of its orientation.
TEST(PageViewDrag, ABorderHoveredShowsItsSizingCursor)
{
    struct Case {
        const char* html;
        int x, y;
        int orientation;
        Qt::CursorShape shape;
    };
    for (const Case& c : { Case { Rows, 200, 101, 1, Qt::SizeVerCursor },
             Case { Cols, 198, 150, 0, Qt::SizeHorCursor } }) {
        ViewFixture f(c.html);
        f.host.client = { 400, 300 };
        CSelection& s = RealSelection(f);
        QTest::mouseMove(&f.view, { c.x, c.y });
        EXPECT_EQ(s.GetBorderState(), CSelection::HoveringBorder) << c.html;
        EXPECT_EQ(s.GetBorderOrientation(), c.orientation);
        EXPECT_EQ(f.view.cursor().shape(), c.shape);
    }
}

// While a border is dragged the hook is quiet and the view inverts the border's rectangle where
// the pointer is; the release takes both away and moves the rows.
TEST(PageViewDrag, TheTrackerFollowsTheDraggedBorderAndGoesAtTheRelease)
{
    ViewFixture f(Rows);
    f.host.client = { 400, 300 };
    RealSelection(f);
    QTest::mouseMove(&f.view, { 200, 100 });
    const QImage before = Shown(f);
    QTest::mousePress(&f.view, Qt::LeftButton, {}, { 200, 100 });
    EXPECT_TRUE(platform::win::MouseHook::isQuiet());
    EXPECT_EQ(platform::win::captureWindow(), &f.view);
    EXPECT_EQ(platform::win::test::differenceBounds(before, Shown(f)), (Rect { 0, 99, 400, 101 }));
    QTest::mouseMove(&f.view, { 200, 130 });
    const QImage dragged = Shown(f);
    EXPECT_EQ(platform::win::test::differenceBounds(before, dragged), (Rect { 0, 129, 400, 131 }));
    // The half-tone inverts every other pixel.
    EXPECT_NE(dragged.pixel(0, 129) == before.pixel(0, 129),
        dragged.pixel(1, 129) == before.pixel(1, 129));

    QTest::mouseRelease(&f.view, Qt::LeftButton, {}, { 200, 130 });
    EXPECT_FALSE(platform::win::MouseHook::isQuiet());
    EXPECT_EQ(platform::win::captureWindow(), nullptr);
    EXPECT_TRUE(platform::win::test::samePixels(Shown(f), before, "tracker-released"));
    EXPECT_TRUE(f.page->IsLayoutDirty());
    auto* frameSet = dynamic_cast<CFrameSetElement*>(f.page->GetDocument().GetAt(1));
    ASSERT_NE(frameSet, nullptr);
    EXPECT_EQ(frameSet->rowHeights, (std::vector<std::int32_t> { 130, 170 }));
}

// The highlight of a drag over a line of DejaVu Sans Mono covers exactly the columns from the
// start's pixel offset to the end's.
TEST(PageViewDrag, TheHighlightCoversTheDraggedColumnsExactly)
{
    ViewFixture f("<body>abcdefghij klmnopqrs", NewLayoutFonts(u"DejaVu Sans Mono", 11, true));
    f.host.client = { 400, 300 };
    f.host.makeDc = [&] { return f.view.measuringDc(); };
    CSelection& s = RealSelection(f);
    const CDisplayItem& item = *f.recording.GetDisplayList()->GetAt(1);
    const int advance = item.rect.width() / 20;
    ASSERT_GT(advance, 4);
    const int y = item.rect.top + 3;
    QTest::mousePress(&f.view, Qt::LeftButton, {}, { item.rect.left + advance * 7 / 2, y });
    QTest::mouseMove(&f.view, { item.rect.left + advance * 21 / 2, y });
    QTest::mouseRelease(&f.view, Qt::LeftButton, {}, { item.rect.left + advance * 21 / 2, y });
    ASSERT_EQ(s.GetState(), CSelection::Selected);
    ASSERT_EQ(s.GetStart().offset, 3);
    ASSERT_EQ(s.GetEnd().offset, 10);

    const QImage shown = Shown(f);
    const std::uint32_t bgr = f.view.highlightBackColour;
    const QColor highlight(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    const int from = item.rect.left + s.GetStart().x;
    const int to = item.rect.left + s.GetEnd().x;
    int wrong = 0;
    for (int x = 0; x < shown.width(); ++x) {
        const bool inside = from <= x && x < to;
        wrong += (shown.pixelColor(x, item.rect.top) == highlight) != inside;
    }
    EXPECT_EQ(wrong, 0) << "highlight expected in columns " << from << " to " << to - 1;
    if (wrong != 0)
        shown.save("pixels-drag-highlight.png", "PNG");
}

} // namespace
} // namespace marvik::testing
