#include "control/document/CFrameSetElement.h"
#include "control/load/page/CHtmlPage.h"
#include "control/render/tests/SelectionTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Frame borders dragged and let go: the sizes of the border's FRAMESET move, and the page's next
// layout places the frames by them.
namespace marvik::testing {
namespace {

using platform::base::Rect;
using Sizes = std::vector<std::int32_t>;

// Hovers (x, y), presses, drags to (toX, toY) and lets go.
void DragBorder(SelectionPage& page, int x, int y, int toX, int toY)
{
    page.Press(x, y);
    page.selection.DragTo(toX, toY);
    page.selection.ButtonUp();
}

// The frames' rectangles after a layout pass.
std::vector<Rect> Frames(SelectionPage& page)
{
    page.list = page.Pass();
    std::vector<Rect> frames;
    const CDisplayList& list = *page.recording.GetDisplayList();
    for (int i = 1; i < list.GetCount(); ++i)
        frames.push_back(list.GetAt(i)->rect);
    return frames;
}

constexpr const char* Rows
    = "<frameset rows=\"100,*\"><frame src=a.htm><frame src=b.htm></frameset>";

TEST(SelectionBorderDrag, ThePressStartsTheDragAndTheRectangleFollowsThePointer)
{
    SelectionPage page(Rows);
    CSelection& s = page.selection;
    s.DragTo(300, 101);
    ASSERT_EQ(s.GetBorderState(), CSelection::HoveringBorder);
    s.ButtonDown();
    EXPECT_EQ(s.GetBorderState(), CSelection::DraggingBorder);
    EXPECT_EQ(s.GetState(), CSelection::None);
    EXPECT_EQ(s.GetBorderRect(), (Rect { 0, 100, 620, 102 }));
    s.DragTo(300, 131);
    EXPECT_EQ(s.GetPreviousBorderRect(), (Rect { 0, 100, 620, 102 }));
    EXPECT_EQ(s.GetBorderRect(), (Rect { 0, 130, 620, 132 }));
    s.ButtonUp();
    EXPECT_EQ(s.GetBorderState(), CSelection::NoBorder);

    SelectionPage columns("<frameset cols=\"200,*\"><frame src=a.htm><frame src=b.htm></frameset>");
    columns.Press(198, 240);
    EXPECT_EQ(columns.selection.GetBorderRect(), (Rect { 197, 0, 199, 480 }));
}

TEST(SelectionBorderDrag, ThirtyPixelsMoveFromOneRowToTheNextAndThePageIsLaidOutAgain)
{
    SelectionPage page(Rows);
    auto* frameSet = page.Element<CFrameSetElement>(1);
    ASSERT_NE(frameSet, nullptr);
    ASSERT_EQ(frameSet->rowHeights, (Sizes { 100, 380 }));
    page.page->SetLayoutDirty(false);
    DragBorder(page, 300, 100, 300, 130);
    EXPECT_EQ(frameSet->rowHeights, (Sizes { 130, 350 }));
    EXPECT_TRUE(page.page->IsLayoutDirty());
    EXPECT_EQ(Frames(page), (std::vector<Rect> { { 0, 0, 620, 130 }, { 0, 130, 620, 480 } }));
    // Up again by 50.
    DragBorder(page, 300, 129, 300, 80);
    EXPECT_EQ(frameSet->rowHeights, (Sizes { 80, 400 }));

    // A resize gives the frameset a new height: ROWS decides again.
    page.host.client = { 620, 400 };
    EXPECT_EQ(Frames(page), (std::vector<Rect> { { 0, 0, 620, 100 }, { 0, 100, 620, 400 } }));
}

TEST(SelectionBorderDrag, NoResizeOnEitherFrameBlocksTheDrag)
{
    for (const char* html :
        { "<frameset rows=\"100,*\"><frame src=a.htm noresize><frame src=b.htm></frameset>",
            "<frameset rows=\"100,*\"><frame src=a.htm><frame src=b.htm noresize></frameset>" }) {
        SelectionPage page(html);
        page.page->SetLayoutDirty(false);
        DragBorder(page, 300, 100, 300, 130);
        EXPECT_EQ(page.Element<CFrameSetElement>(1)->rowHeights, (Sizes { 100, 380 })) << html;
        EXPECT_FALSE(page.page->IsLayoutDirty());
    }
}

// The nested frameset's columns begin at its origin, 200: its border at 350 is its first
// boundary. Taken 2 pixels off it, the border goes where it is let go.
TEST(SelectionBorderDrag, ABorderOfANestedFramesetAtItsOwnOrigin)
{
    SelectionPage page("<frameset cols=\"200,*\"><frame src=a.htm><frameset cols=\"150,*\"><frame "
                       "src=b.htm><frame src=c.htm></frameset></frameset>");
    auto* nested = page.Element<CFrameSetElement>(3);
    ASSERT_NE(nested, nullptr) << page.list;
    ASSERT_EQ(nested->columnWidths, (Sizes { 150, 270 }));
    DragBorder(page, 348, 240, 380, 240);
    EXPECT_EQ(page.selection.GetBorderFrameSet(), 3);
    EXPECT_EQ(nested->columnWidths, (Sizes { 180, 240 }));
    EXPECT_EQ(page.Element<CFrameSetElement>(1)->columnWidths, (Sizes { 200, 420 }));
    EXPECT_EQ(Frames(page),
        (std::vector<Rect> { { 0, 0, 200, 480 }, { 200, 0, 380, 480 }, { 380, 0, 620, 480 } }));
}

// Past the next row's size the drag stops at 0; a position on no boundary of the frameset (the
// nested frameset's left edge, a boundary of the outer one) changes nothing.
TEST(SelectionBorderDrag, TheDragStopsAtZeroAndOffABoundaryNothingMoves)
{
    SelectionPage page("<frameset rows=\"100,100,*\"><frame src=a.htm><frame src=b.htm><frame "
                       "src=c.htm></frameset>");
    auto* frameSet = page.Element<CFrameSetElement>(1);
    DragBorder(page, 300, 100, 300, 250);
    EXPECT_EQ(frameSet->rowHeights, (Sizes { 200, 0, 280 }));
    EXPECT_EQ(Frames(page),
        (std::vector<Rect> { { 0, 0, 620, 200 }, { 0, 200, 620, 200 }, { 0, 200, 620, 480 } }));

    SelectionPage nested(
        "<frameset cols=\"200,*\"><frame src=a.htm><frameset cols=\"150,*\"><frame "
        "src=b.htm><frame src=c.htm></frameset></frameset>");
    nested.page->SetLayoutDirty(false);
    DragBorder(nested, 202, 240, 250, 240);
    EXPECT_EQ(nested.Element<CFrameSetElement>(3)->columnWidths, (Sizes { 150, 270 }));
    EXPECT_EQ(nested.Element<CFrameSetElement>(1)->columnWidths, (Sizes { 200, 420 }));
    EXPECT_FALSE(nested.page->IsLayoutDirty());
}

} // namespace
} // namespace marvik::testing
