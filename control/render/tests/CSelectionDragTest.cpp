#include "control/render/CDisplayList.h"
#include "control/render/tests/SelectionTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace marvik::testing {
namespace {

// Three lines: item 1 "first line of text" at 10,10 - 154,26, item 2 "second line here" at
// 10,26 - 138,42, item 3 "third" at 10,42 - 50,58. FakeDc: characters 8 wide.
constexpr const char* Lines3 = "<body>first line of text<br>second line here<br>third";
// Item 1 "one two three" at 10,10 - 114,26; the cells' items 3 (14,30 - 104,48), 6 (108,30 -
// 158,48) and 9 (162,30 - 163,48, no text); their text items 5 "cell a text" at 15,30 - 103,46
// and 8 "cell b" at 109,30 - 157,46; item 11 "end of it" at 10,52 - 82,68.
constexpr const char* Cells
    = "<body>one two three<table border=1><tr><td>cell a text<td>cell b<td></table>end of it";

// The range between the anchor point (the press) and the current point: the start's item, offset
// in its run and pixel offset, the end's the same (the pixel offset after its character), and
// the state.
struct DragCase {
    const char* name;
    const char* html;
    int ax, ay;
    int cx, cy;
    TextPos start;
    TextPos end;
    int state = CSelection::Dragging;
};

const DragCase dragCases[] = {
    { "oneLineRight", Lines3, 30, 15, 60, 15, { 1, 2, 16 }, { 1, 6, 56 } },
    { "oneLineLeft", Lines3, 60, 15, 30, 15, { 1, 2, 16 }, { 1, 6, 56 } },
    { "forwardAcrossLines", Lines3, 30, 15, 60, 30, { 1, 2, 16 }, { 2, 6, 56 } },
    { "backwardAcrossLines", Lines3, 60, 30, 30, 15, { 1, 2, 16 }, { 2, 6, 56 } },
    // Right of the ends of two lines: the second line whole; in the margin left of two lines: the
    // first line whole.
    { "rightOfTheLines", Lines3, 300, 15, 300, 30, { 2, 0, 0 }, { 2, 15, 128 } },
    { "leftOfTheLines", Lines3, 5, 15, 5, 30, { 1, 0, 0 }, { 1, 17, 144 } },
    { "fromTheLeftMargin", Lines3, 5, 15, 60, 15, { 1, 0, 0 }, { 1, 6, 56 } },
    { "downToTheThirdLine", Lines3, 30, 15, 20, 50, { 1, 2, 16 }, { 3, 1, 16 } },
    // Within a cell, the pointer below the cell's text: only the cell's text, to its end.
    { "withinACell", Cells, 30, 38, 80, 47, { 5, 1, 8 }, { 5, 10, 88 } },
    // Out of the cell the end follows the pointer: only the start keeps to the anchor's cell.
    { "fromACellToBelowTheTable", Cells, 30, 38, 60, 60, { 5, 1, 8 }, { 11, 6, 56 } },
    { "fromOneCellIntoAnother", Cells, 30, 38, 130, 38, { 5, 1, 8 }, { 8, 2, 24 } },
    { "fromOneCellBackIntoAnother", Cells, 130, 38, 30, 38, { 5, 1, 8 }, { 8, 2, 24 } },
    // Below cell a's text: the cells' order says the drag goes back, so cell a counts from its
    // first character.
    { "intoTheOtherCellBelowItsText", Cells, 130, 38, 30, 47, { 5, 0, 0 }, { 8, 2, 24 } },
    // The empty cell limits nothing.
    { "fromACellWithoutText", Cells, 162, 38, 60, 60, { 11, 0, 0 }, { 11, 6, 56 } },
    // Below its cell's text the anchor finds nothing in the cell: the scan runs again without it.
    { "anchorCellFindsNothing", Cells, 30, 47, 60, 60, { 11, 0, 0 }, { 11, 6, 56 } },
    { "samePoint", Lines3, 30, 15, 30, 15, {}, {}, CSelection::Pressed },
};

class DragTable : public ::testing::TestWithParam<DragCase> { };

TEST_P(DragTable, StartEndAndState)
{
    const DragCase& c = GetParam();
    SelectionPage page(c.html);
    CSelection& s = page.selection;
    page.Press(c.ax, c.ay);
    ASSERT_EQ(s.GetState(), CSelection::Pressed);
    s.DragTo(c.cx, c.cy);
    EXPECT_EQ(s.GetState(), c.state) << page.list;
    if (c.state != CSelection::Dragging)
        return;
    EXPECT_EQ(s.GetStart(), c.start) << page.list;
    EXPECT_EQ(s.GetEnd(), c.end) << page.list;
    // The text offsets are those of the characters.
    const auto offsetOf = [&](const TextPos& pos) {
        const CDisplayItem& item = *page.recording.GetDisplayList()->GetAt(pos.item);
        return page.recording.GetDocument().GetAt(item.element)->mainOffset + item.textStart
            + pos.offset;
    };
    EXPECT_EQ(s.GetStart().textOffset, offsetOf(c.start));
    EXPECT_EQ(s.GetEnd().textOffset, offsetOf(c.end));
    s.ButtonUp();
    EXPECT_EQ(s.GetState(), CSelection::Selected);
}

INSTANTIATE_TEST_SUITE_P(Selection, DragTable, ::testing::ValuesIn(dragCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace marvik::testing

namespace marvik::testing {
namespace {

// Press, drag and release: the hook hears of each change in order, and each move repaints only
// the pieces between the old and the new end.
TEST(SelectionDrag, TheHookHearsEachChangeAndOnlyTheChangedPiecesRepaint)
{
    SelectionPage page(Lines3);
    CSelection& s = page.selection;
    page.Press(30, 15);
    s.DragTo(60, 15);
    EXPECT_EQ(page.view.calls, (Lines { "invalidate 26,10,66,26" }));
    page.view.calls.clear();
    // Growing to the next line: the rest of line 1 and the start of line 2.
    s.DragTo(60, 30);
    EXPECT_EQ(
        page.view.calls, (Lines { "invalidate 66,10,154,26", "invalidate 10,26,66,42", "update" }));
    page.view.calls.clear();
    // Shrinking back along line 1.
    s.DragTo(44, 15);
    EXPECT_EQ(
        page.view.calls, (Lines { "invalidate 50,10,154,26", "invalidate 10,26,66,42", "update" }));
    s.ButtonUp();
    EXPECT_EQ(page.host.selectionChanges,
        (Lines { page.Notice(2, 0, 0), page.Notice(1, 2, 5), page.Notice(1, 2, 23),
            page.Notice(1, 2, 3), page.Notice(3, 2, 3) }));
    EXPECT_EQ(s.GetSelectedText(CSelection::PlainText), "rst");

    // A new press clears the range first; a release without a move leaves nothing selected.
    page.host.selectionChanges.clear();
    s.ButtonDown();
    s.ButtonUp();
    EXPECT_EQ(s.GetState(), CSelection::None);
    EXPECT_EQ(page.host.selectionChanges,
        (Lines { page.Notice(0, 0, 0), page.Notice(2, 0, 0), page.Notice(0, 0, 0) }));
    EXPECT_EQ(page.view.state.state, SelectionState::None);
}

// With HyperlinkOnMouseDown the press on a link follows it and keeps the selection; without it,
// or off the link, the press starts a new one.
TEST(SelectionDrag, APressOnALinkFollowedOnThePressKeepsTheSelection)
{
    SelectionPage page("<body>Go <a href=\"a.htm\">the link</a> now and more");
    CSelection& s = page.selection;
    ASSERT_TRUE(s.SetRange(CSelection::Selected, 12, 15));
    page.host.hyperlinkOnMouseDown = true;
    s.DragTo(40, 15);
    ASSERT_EQ(s.GetLinkUrl(), "a.htm");
    s.ButtonDown();
    EXPECT_EQ(s.GetState(), CSelection::Selected);
    s.ButtonUp();
    EXPECT_EQ(s.GetState(), CSelection::Selected);

    page.host.hyperlinkOnMouseDown = false;
    s.ButtonDown();
    EXPECT_EQ(s.GetState(), CSelection::Pressed);
    s.ButtonUp();
    ASSERT_TRUE(s.SetRange(CSelection::Selected, 12, 15));
    page.host.hyperlinkOnMouseDown = true;
    page.Press(150, 15);
    EXPECT_EQ(s.GetState(), CSelection::Pressed);
}

// The pressed look of the link under the pointer repaints its items on the press and the
// release.
TEST(SelectionDrag, ThePressAndReleaseRepaintTheLinksLook)
{
    SelectionPage page("<body>Go <a href=\"a.htm\">the link</a> now");
    CSelection& s = page.selection;
    s.DragTo(40, 15);
    page.view.calls.clear();
    s.ButtonDown();
    EXPECT_EQ(page.view.calls, (Lines { "invalidate 34,10,98,26" }));
    EXPECT_TRUE(page.view.state.pressedShown);
    page.view.calls.clear();
    s.ButtonUp();
    EXPECT_EQ(page.view.calls, (Lines { "invalidate 34,10,98,26" }));
    EXPECT_TRUE(page.view.state.hoverShown);
}

// Leaving the page during a drag ends it with what was dragged selected.
TEST(SelectionDrag, LeavingThePageEndsTheDrag)
{
    SelectionPage page(Lines3);
    CSelection& s = page.selection;
    page.Press(30, 15);
    s.DragTo(60, 30);
    ASSERT_EQ(s.GetState(), CSelection::Dragging);
    s.MouseLeave();
    EXPECT_EQ(s.GetState(), CSelection::Selected);
    EXPECT_EQ(page.host.selectionChanges.back(), page.Notice(3, 2, 23));
    // Moves after it extend nothing.
    s.DragTo(100, 50);
    EXPECT_EQ(s.GetEnd().item, 2);
}

} // namespace
} // namespace marvik::testing
