// Tables built by builder calls, compared with the dump of the store they leave, and the end of a
// parse over cut-off markup.
#include "control/document/CCaptionElement.h"
#include "control/document/CImageElement.h"
#include "control/document/CIsIndexElement.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/document/CTableRowElement.h"
#include "control/document/tests/BuilderScripts.h"

#include <gtest/gtest.h>

#include <random>

using namespace marvik;
using namespace marvik::testing;

namespace {

// A cell tag with its spans given as attributes.
CTableCellElement* cell(CDocumentBuilder& b, int columnSpan = 1, int rowSpan = 1)
{
    // OpenCell returns the cell whose start tag is still being read. At this stage its right and
    // bottom hold the spans themselves, not edges. A table must be open, because OpenCell returns
    // null without one and the next line would dereference it.
    CTableCellElement* attributes = b.OpenCell(KindTableCell, AlignUnchanged);
    attributes->cellRect.right = columnSpan;
    attributes->cellRect.bottom = rowSpan;
    // Completes that same cell instead of adding a second one. Once placed, right and bottom are
    // edges: spans of 1 column and 2 rows at column 0 of row 0 read 0,0,1,2 in the dump.
    return b.OpenAutoCell(KindTableCell);
}

} // namespace

TEST(CDocumentBuilderTables, Grids)
{
    runScripts({
        { "text directly in a TABLE goes into an implicit cell of an implicit row",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                b.OpenTable(AlignUnchanged);
                // With no row or cell open, appending the text makes the row (1) and the cell (2)
                // before the holder (3) that takes the "x".
                s.AppendText("x");
                // The table is element 0 and hides itself and all that follows while it is open,
                // so the last visible index is -1 until EndTable.
                notes.push_back(lastIndex(s)); // readers see nothing of the table yet
                b.EndTable();
            },
            R"(last -1
0 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=0 last=3 rows=1 cols=1 next=1 align=0 start=2 caption=0
1 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=1 last=3 table=0 row=0 cells=1
2 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=2 last=3 table=0 tr=1 rect=0,0,1,1
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "x"
4 TEXT CHtmlElement f12 b1 s0400 i0 m0 t1/0 ""
visible: 5 of 5, frozen 0
)" },
        { "a TR after an empty TR is the same row; a row span pushes a later cell right",
            [](CDocumentBuilder& b, CDocumentStore&, Notes& notes) {
                b.OpenTable(AlignUnchanged);
                CTableRowElement* row = b.StartRow();
                // The pointers are equal because the first row holds no cell yet. If the second
                // call made a row, the cells below would start in row 1.
                notes.push_back(b.StartRow() == row ? "same row" : "new row");
                // Covers column 0 of rows 0 and 1, giving 0,0,1,2.
                cell(b, 1, 2);
                cell(b);
                b.StartRow();
                // Row 1 starts at column 0, which the two-row cell still covers, so this cell
                // lands at 1,1,2,2 and the table has two columns.
                cell(b);
                b.EndTable();
            },
            R"(same row
0 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=0 last=8 rows=2 cols=2 next=2 align=0 start=2 caption=0
1 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=1 last=5 table=0 row=0 cells=2
2 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=2 last=3 table=0 tr=1 rect=0,0,1,2
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
4 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=4 last=5 table=0 tr=1 rect=1,0,2,1
5 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
6 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=6 last=8 table=0 row=1 cells=1
7 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=7 last=8 table=0 tr=6 rect=1,1,2,2
8 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
9 TEXT CHtmlElement f12 b1 s0400 i0 m0 t0/0 ""
visible: 10 of 10, frozen 0
)" },
        { "spans 0 and 2000000000 are held to 1 and the limit, then cut at the last start",
            [](CDocumentBuilder& b, CDocumentStore&, Notes&) {
                b.OpenTable(AlignUnchanged);
                b.StartRow();
                // The column span is held to 1000, so the next cell starts in column 1000 and the
                // table counts 1001 columns. The row span of 0 becomes 1, which leaves row 1 free
                // below this cell.
                cell(b, 2000000000, 0);
                // The column span of 0 becomes 1. The huge row span is cut at the last row that
                // holds a cell's start, row 1, so the cell ends as 1000,0,1001,2.
                cell(b, 0, 2000000000);
                b.StartRow();
                // Needed to give row 1 a cell start. It sits in column 0, as the wide cell above
                // covers row 0 alone.
                cell(b);
                b.EndTable();
            },
            R"(0 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=0 last=8 rows=2 cols=1001 next=2 align=0 start=2 caption=0
1 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=1 last=5 table=0 row=0 cells=2
2 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=2 last=3 table=0 tr=1 rect=0,0,1000,1
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
4 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=4 last=5 table=0 tr=1 rect=1000,0,1001,2
5 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
6 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=6 last=8 table=0 row=1 cells=1
7 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=7 last=8 table=0 tr=6 rect=0,1,1,2
8 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
9 TEXT CHtmlElement f12 b1 s0400 i0 m0 t0/0 ""
visible: 10 of 10, frozen 0
)" },
        { "a cell whose top-left point is free keeps its column though its span crosses a row span",
            [](CDocumentBuilder& b, CDocumentStore&, Notes&) {
                b.OpenTable(AlignUnchanged);
                b.StartRow();
                cell(b);
                // Takes column 1 of both rows, 1,0,2,2, and so stands in the way of the next row's
                // wide cell.
                cell(b, 1, 2);
                b.StartRow();
                // Only the point at column 0, row 1 is tested, and it is free. The cell becomes
                // 0,1,3,2 and overlaps the row span in column 1.
                cell(b, 3, 1);
                // Columns 0 to 2 are covered by the cell before it, so this one starts in column 3
                // and makes the table four columns wide.
                cell(b);
                b.EndTable();
            },
            R"(0 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=0 last=10 rows=2 cols=4 next=2 align=0 start=2 caption=0
1 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=1 last=5 table=0 row=0 cells=2
2 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=2 last=3 table=0 tr=1 rect=0,0,1,1
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
4 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=4 last=5 table=0 tr=1 rect=1,0,2,2
5 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
6 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=6 last=10 table=0 row=1 cells=2
7 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=7 last=8 table=0 tr=6 rect=0,1,3,2
8 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
9 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=9 last=10 table=0 tr=6 rect=3,1,4,2
10 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
11 TEXT CHtmlElement f12 b1 s0400 i0 m0 t0/0 ""
visible: 12 of 12, frozen 0
)" },
    });
}

TEST(CDocumentBuilderTables, AlignmentNestingAndCaptions)
{
    runScripts({
        { "without ALIGN a table floats to its paragraph's side, followed by a clearing break",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                const int paragraphs[] = { AlignLeft, AlignRight, AlignCentre, AlignLeft };
                for (int n = 0; n < 4; ++n) {
                    // Has to come before OpenTable, which with AlignUnchanged takes its side from
                    // the alignment current at that moment: align=0 for left, 1 for right and 2
                    // for centre. The break after the table follows suit, s0400 after a left one
                    // and s0811 after a right one, with none after a centred one.
                    s.SetAlignment(paragraphs[n]);
                    CTableElement* table = b.OpenTable(AlignUnchanged);
                    if (n == 3) // a centred TABLE directly inside it
                        notes.push_back(b.OpenTable(AlignCentre) == table ? "merged" : "nested");
                    // Makes the row and the cell in one call, so each of the four tables ends up
                    // with one row and one column.
                    b.OpenAutoCell(KindTableCell);
                    // One call also ends the merged pair, since both opens gave the same element.
                    // That table ends with align=2 but keeps the left paragraph's style s2000, and
                    // no break follows it.
                    b.EndTable();
                }
            },
            R"(merged
0 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=0 last=3 rows=1 cols=1 next=1 align=0 start=2 caption=0
1 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=1 last=3 table=0 row=0 cells=1
2 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=2 last=3 table=0 tr=1 rect=0,0,1,1
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
4 TEXT CHtmlElement f12 b1 s0400 i0 m0 t0/0 ""
5 TABLE CTableElement f12 b1 s2011 i0 m0 t0/0 "" own=5 last=8 rows=1 cols=1 next=1 align=1 start=2 caption=0
6 TR CTableRowElement f12 b1 s2011 i0 m0 t0/0 "" own=6 last=8 table=5 row=0 cells=1
7 TD CTableCellElement f12 b1 s2011 i0 m0 t0/0 "" own=7 last=8 table=5 tr=6 rect=0,0,1,1
8 TEXT CHtmlElement f12 b0 s0011 i0 m0 t0/0 ""
9 TEXT CHtmlElement f12 b1 s0811 i0 m0 t0/0 ""
10 TABLE CTableElement f12 b1 s2022 i0 m0 t0/0 "" own=10 last=13 rows=1 cols=1 next=1 align=2 start=2 caption=0
11 TR CTableRowElement f12 b1 s2022 i0 m0 t0/0 "" own=11 last=13 table=10 row=0 cells=1
12 TD CTableCellElement f12 b1 s2022 i0 m0 t0/0 "" own=12 last=13 table=10 tr=11 rect=0,0,1,1
13 TEXT CHtmlElement f12 b0 s0022 i0 m0 t0/0 ""
14 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=14 last=17 rows=1 cols=1 next=1 align=2 start=2 caption=0
15 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=15 last=17 table=14 row=0 cells=1
16 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=16 last=17 table=14 tr=15 rect=0,0,1,1
17 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
visible: 18 of 18, frozen 0
)" },
        { "a TABLE in a row opens a cell first; a nested cell's attribute calls make one cell",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                b.OpenTable(AlignUnchanged);
                b.StartRow();
                // The row has no cell, so a cell (2) and its text holder (3) are made first and
                // the inner table gets index 4.
                CTableElement* inner = b.OpenTable(AlignUnchanged);
                notes.push_back("inner own " + std::to_string(inner->ownIndex));
                // No StartRow came before this in the inner table, so the call also makes the row
                // that rowIndex names, element 5.
                CTableCellElement* nested = b.OpenCell(KindTableCell, AlignRight);
                // The span of 2 does not survive: no cell starts in column 1 of the inner table,
                // so the final rectangle is cut to 0,0,1,1.
                nested->cellRect.right = 2;
                // Returns to the cell already being read. AlignUnchanged leaves its right
                // alignment alone, which the s0011 in the note confirms.
                b.OpenCell(KindTableCell, AlignUnchanged);
                const CHtmlElement* row = s.GetAt(nested->rowIndex);
                // Taken before the cell is completed, to show that the alignment went to the cell
                // and not to its row or table. The 2000 bit is absent from all three here and
                // present in the final dump.
                notes.push_back(hexStyle(inner->style) + " " + hexStyle(row->style) + " "
                    + hexStyle(nested->style));
                b.OpenAutoCell(KindTableCell);
                s.AppendText("in");
                b.EndTable();
                // The inner table has ended but the outer one is still open, so everything from
                // element 0 on stays hidden.
                notes.push_back(lastIndex(s));
                b.EndTable();
            },
            R"(inner own 4
s0000 s0000 s0011
last -1
0 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=0 last=8 rows=1 cols=1 next=1 align=0 start=2 caption=0
1 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=1 last=8 table=0 row=0 cells=1
2 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=2 last=8 table=0 tr=1 rect=0,0,1,1
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
4 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=4 last=7 rows=1 cols=1 next=1 align=0 start=2 caption=0
5 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=5 last=7 table=4 row=0 cells=1
6 TD CTableCellElement f12 b1 s2011 i0 m0 t0/0 "" own=6 last=7 table=4 tr=5 rect=0,0,1,1
7 TEXT CHtmlElement f12 b0 s0011 i0 m0 t0/0 "in"
8 TEXT CHtmlElement f12 b1 s0400 i0 m0 t2/0 ""
9 TEXT CHtmlElement f12 b1 s0400 i0 m0 t2/0 ""
visible: 10 of 10, frozen 0
)" },
        { "a caption takes only the positions above and below; the open one is reused",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                // Each call runs only if the ones before it returned null, so the expected note
                // proves that all five builder calls were made and returned null. The count then
                // shows that they left no element behind.
                notes.push_back(b.OpenCaption(1) || b.OpenRow(true) || b.StartRow()
                            || b.OpenCell(KindTableCell, AlignUnchanged)
                            || b.OpenAutoCell(KindTableCell) || s.GetCount() > 0
                        ? "built without a table"
                        : "nothing without a table");
                CTableElement* table = b.OpenTable(AlignUnchanged);
                // AlignUnchanged is no caption position, so the table's captionPosition stays 0,
                // as the note below records.
                b.OpenCaption(AlignUnchanged);
                s.AppendText("cap");
                b.CloseCaption();
                notes.push_back(std::to_string(table->captionPosition));
                // The first caption is closed, so this makes a second CAPTION element and sets the
                // table's position to 1.
                CCaptionElement* caption = b.OpenCaption(1);
                // The open caption is returned, and 0 does not replace the position: the dump ends
                // with caption=1.
                notes.push_back(b.OpenCaption(0) == caption ? "same caption" : "new caption");
                b.CloseCaption();
                // Captions take no place in the grid. The cell still falls in row 0, column 0,
                // although two captions stand before its row in the store.
                b.OpenAutoCell(KindTableCell);
                b.EndTable();
            },
            R"(nothing without a table
0
same caption
0 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=0 last=5 rows=1 cols=1 next=1 align=0 start=2 caption=1
1 CAPTION CCaptionElement f12 b1 s2002 i0 m0 t0/0 "cap" own=1 last=1 table=0
2 CAPTION CCaptionElement f12 b1 s2002 i0 m0 t3/0 "" own=2 last=2 table=0
3 TR CTableRowElement f12 b1 s2000 i0 m0 t3/0 "" own=3 last=5 table=0 row=0 cells=1
4 TD CTableCellElement f12 b1 s2000 i0 m0 t3/0 "" own=4 last=5 table=0 tr=3 rect=0,0,1,1
5 TEXT CHtmlElement f12 b0 s0000 i0 m0 t3/0 ""
6 TEXT CHtmlElement f12 b1 s0400 i0 m0 t3/0 ""
visible: 7 of 7, frozen 0
)" },
    });
}

TEST(CDocumentBuilderTables, FinishDocumentClosesCutOffMarkup)
{
    runScripts({
        { "nested open tables, a caption, a FORM, an IMG and a FRAMESET",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                // Starts a FRAMESET without a GetFrameSet call before it, so the element is made
                // here with the defaults, border 5 and frameBorder 1.
                b.StartFrameSet();
                b.OpenForm();
                for (int depth = 0; depth < 3; ++depth) {
                    b.OpenTable(AlignUnchanged);
                    // The cell gives the next TABLE something to nest in; a TABLE opened straight
                    // after another can merge with it, as the alignment script shows. The
                    // innermost table is left bare and ends with no rows or columns.
                    if (depth < 2)
                        b.OpenAutoCell(KindTableCell);
                }
                b.OpenCaption(AlignUnchanged);
                s.AppendText("c");
                // Left open on purpose. The IMG falls inside the open caption, which is why the
                // caption's range ends at 12, the image's index.
                b.OpenImage();
                // Everything still open is closed from the inside out: three breaks (13 to 15)
                // follow, one for each table, and the FORM and FRAMESET both end at 15. The result
                // is null because an IMG does not count as the pending object.
                notes.push_back(b.FinishDocument() ? "pending object" : "no pending object");
                notes.push_back("forms " + std::to_string(s.CountForms()));
            },
            R"(no pending object
forms 1
0 FRAMESET CFrameSetElement f12 b0 s2000 i0 m0 t0/0 "" parent=0 border=5 frameBorder=1 own=0 last=15 children=0
1 FORM CFormElement f12 b2 s0000 i0 m0 t0/0 "" first=1 last=15
2 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=2 last=14 rows=1 cols=1 next=1 align=0 start=2 caption=0
3 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=3 last=14 table=2 row=0 cells=1
4 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=4 last=14 table=2 tr=3 rect=0,0,1,1
5 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
6 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=6 last=13 rows=1 cols=1 next=1 align=0 start=2 caption=0
7 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=7 last=13 table=6 row=0 cells=1
8 TD CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=8 last=13 table=6 tr=7 rect=0,0,1,1
9 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
10 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=10 last=12 rows=0 cols=0 next=0 align=0 start=0 caption=0
11 CAPTION CCaptionElement f12 b1 s2002 i0 m0 t0/0 "c" own=11 last=12 table=10
12 IMG CImageElement f12 b0 s0002 i0 m0 t1/0 ""
13 TEXT CHtmlElement f12 b1 s0400 i0 m0 t1/0 ""
14 TEXT CHtmlElement f12 b1 s0400 i0 m0 t1/0 ""
15 TEXT CHtmlElement f12 b1 s0400 i0 m0 t1/0 ""
visible: 16 of 16, frozen 0
flags: objects frameset
)" },
        { "a cell whose start tag never ended, a SELECT and an ISINDEX",
            [](CDocumentBuilder& b, CDocumentStore&, Notes& notes) {
                b.OpenTable(AlignUnchanged);
                // The start tag is left unfinished, with no OpenAutoCell after it. The TH
                // therefore has no text holder behind it, and ISINDEX takes the next index. The
                // row and the column still count.
                b.OpenCell(KindHeaderCell, AlignUnchanged)->cellRect.right = 2;
                CHtmlElement* isIndex = b.OpenIsIndex();
                b.OpenSelect();
                // The ISINDEX is the object handed back as pending, even though a SELECT was
                // opened after it. The span of 2 is cut to 1, and nothing stays frozen.
                notes.push_back(b.FinishDocument() == isIndex ? "isindex" : "other");
            },
            R"(isindex
0 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=0 last=4 rows=1 cols=1 next=1 align=0 start=0 caption=0
1 TR CTableRowElement f12 b1 s2000 i0 m0 t0/0 "" own=1 last=4 table=0 row=0 cells=1
2 TH CTableCellElement f12 b1 s2000 i0 m0 t0/0 "" own=2 last=4 table=0 tr=1 rect=0,0,1,1
3 ISINDEX CIsIndexElement f12 b0 s0000 i0 m0 t0/0 "" type=12
4 SELECT CSelectElement f12 b0 s0000 i0 m0 t0/0 "" type=9 options=[] labelAt=0
5 TEXT CHtmlElement f12 b1 s0400 i0 m0 t0/0 ""
visible: 6 of 6, frozen 0
)" },
    });
}

namespace {

using platform::base::Rect;

// Input for the reference placement below. Spans must already be at least 1 and within the
// builder's limits, because that function neither raises a span of 0 nor caps a huge one.
struct GridCell {
    // Zero-based and used directly as the top edge, so it must match the row the builder is
    // filling.
    int row;
    int columnSpan;
    int rowSpan;
};

// Places the cells as the pass-by-pass rule does: a cell starts in column 0 of its row and moves
// one column right while an earlier cell covers its top-left point, pass after pass until a pass
// moves nothing; then every span is cut at the last column and row that hold a cell's start.
std::vector<Rect> placeByPasses(const std::vector<GridCell>& cells)
{
    // Keeps the order of the input, so the result can be compared position by position with the
    // cells found in the store.
    std::vector<Rect> placed;
    for (const GridCell& c : cells) {
        // The edges are left, top, right and bottom, with the last two one past the cell. A cell
        // in row 2 with spans 3 and 2 starts as 0,2,3,4.
        Rect rect { 0, c.row, c.columnSpan, c.row + c.rowSpan };
        // One pass is not enough, because a move can land under a rectangle already checked. Take
        // earlier cells 0,0,1,1, then 1,0,2,3, then 0,1,1,3, and a new cell in row 2. The third
        // pushes it to column 1 and only the next pass finds the second there and pushes it to
        // column 2. The third pass moves nothing.
        for (bool moved = true; moved;) {
            moved = false;
            for (const Rect& other : placed) {
                while (other.contains(rect.left, rect.top)) {
                    // Shifts both side edges, so the width is kept while the cell moves.
                    rect.offset(1, 0);
                    moved = true;
                }
            }
        }
        // Added only once its column is settled, because later cells are tested against it.
        // Earlier cells are not moved again.
        placed.push_back(rect);
    }
    // With no cells, both stay -1 and the loops below have nothing to do.
    int lastColumn = -1;
    int lastRow = -1;
    // Looks at where cells start, not where they end. With a cell in column 0 and one of span 5 in
    // column 1, the last start is column 1.
    for (const Rect& r : placed) {
        lastColumn = std::max(lastColumn, r.left);
        lastRow = std::max(lastRow, r.top);
    }
    for (Rect& r : placed) {
        // In that example the right edge goes from 6 to 2. No cell loses its first column or row,
        // since its own start is at or before the last one.
        r.right = std::min(r.right, lastColumn + 1);
        r.bottom = std::min(r.bottom, lastRow + 1);
    }
    return placed;
}

} // namespace

TEST(CDocumentBuilderTables, TheGridPlacesCellsAsThePassByPassRuleDoes)
{
    // A fixed seed repeats the same tables on each run with the same standard library, so a
    // failing trial number can be reproduced.
    std::mt19937 random(20240601);
    for (int trial = 0; trial < 200; ++trial) {
        const int rows = std::uniform_int_distribution(1, 40)(random);
        // The minimum of 1 matters: StartRow after an empty row returns that same row, which would
        // leave the builder's row behind the counter r.
        std::uniform_int_distribution<int> cellsInRow(1, 40);
        std::uniform_int_distribution<int> span(1, 5);
        std::vector<GridCell> cells;
        Page page;
        CDocumentBuilder& b = page.builder;
        b.OpenTable(AlignUnchanged);
        for (int r = 0; r < rows; ++r) {
            b.StartRow();
            for (int n = cellsInRow(random); n > 0; --n) {
                // The braces fix the order of the two draws, column span first. The same values
                // then go to the builder, so both sides place identical cells.
                cells.push_back({ r, span(random), span(random) });
                cell(b, cells.back().columnSpan, cells.back().rowSpan);
            }
        }
        // Has to come before the rectangles are read, because the last column and row that hold a
        // start are known only when the table is complete.
        b.EndTable();

        std::vector<Rect> built;
        for (int i = 0; i < page.store.GetCount(); ++i) {
            // The cast skips the table, rows and text holders. Cells come out in store order,
            // which is the order in which they were built.
            if (auto* c = dynamic_cast<CTableCellElement*>(page.store.GetAt(i)))
                built.push_back(c->cellRect);
        }
        // Stops the whole test at the first table that differs, not just this trial.
        ASSERT_EQ(built, placeByPasses(cells)) << "trial " << trial;
    }
}

// What the window thread asks of the tables readers may see: which table parts lose their
// measured widths (and cells their placed heights), and the cell before an element.
TEST(CDocumentBuilderTables, LayoutIsClearedForTheOutermostTableHoldingAnElement)
{
    Page page;
    CDocumentStore& s = page.store;
    CDocumentBuilder& b = page.builder;
    s.NewElement(FontNormal, KindText, BreakNone); // 0
    b.OpenTable(AlignUnchanged); // 1, its row 2, cell 3 and break 4
    b.OpenAutoCell(KindTableCell);
    b.OpenTable(AlignUnchanged); // 5 in the cell, its row 6, cell 7 and break 8
    b.OpenAutoCell(KindTableCell);
    b.EndTable(); // break 9
    b.EndTable(); // break 10
    s.NewElement(FontNormal, KindText, BreakNone); // 11
    b.OpenTable(AlignUnchanged); // 12, its row 13, cell 14 and break 15
    b.OpenAutoCell(KindTableCell);
    b.EndTable(); // break 16
    b.OpenTable(AlignUnchanged); // 17: still being built, so readers see up to 16
    b.OpenAutoCell(KindTableCell);
    // Guards the indexes written in the comments above. The cases below name elements by number
    // and would mean nothing if a builder call left more or fewer behind.
    ASSERT_EQ(s.GetLastIndex(), 16);

    // The index passed to InvalidateTableLayout, and the indexes of the parts expected to lose
    // their widths, in increasing order and parted by spaces.
    struct Case {
        int index;
        const char* cleared;
    };
    const Case cases[] = {
        { 0, "1 2 3 5 6 7" }, // the first table, with the one nested in it
        { 7, "1 2 3 5 6 7" }, // a nested cell: its outermost table
        { 12, "12 13 14" }, { 11, "" }, // between the tables
        { 18, "" }, // the table being built is not touched
    };
    for (const Case& c : cases) {
        for (int i = 0; i < s.GetCount(); ++i) {
            // Marks the parts of every table again before each case, the hidden one included, so
            // that nothing cleared by the case before is counted twice.
            if (auto* container = dynamic_cast<CContainerElement*>(s.GetAt(i)))
                container->minWidth = 5;
            if (auto* cell = dynamic_cast<CTableCellElement*>(s.GetAt(i)))
                cell->innerHeight = 7;
        }
        s.InvalidateTableLayout(c.index);
        std::string cleared;
        for (int i = 0; i < s.GetCount(); ++i) {
            auto* container = dynamic_cast<CContainerElement*>(s.GetAt(i));
            // A width of -1 means cleared. Parts still holding the mark of 5 were left alone.
            if (!container || container->minWidth != -1)
                continue;
            auto* cell = dynamic_cast<CTableCellElement*>(container);
            // A cell must lose its height together with its width. If the height stays, the added
            // text makes the comparison fail and shows which cell it was.
            cleared += (cleared.empty() ? "" : " ") + std::to_string(i)
                + (cell && cell->innerHeight != 0 ? "(height kept)" : "");
        }
        EXPECT_EQ(cleared, c.cleared) << c.index;
    }

    // A whole table behind an IMG still open is as hidden as one still being built.
    Page hidden;
    // The image is not taken, so it hides itself and the complete table after it, although that
    // table has ended.
    hidden.builder.OpenImage();
    hidden.builder.OpenTable(AlignUnchanged);
    CTableCellElement* behind = hidden.builder.OpenAutoCell(KindTableCell);
    hidden.builder.EndTable();
    behind->minWidth = 5;
    hidden.store.InvalidateTableLayout(0);
    EXPECT_EQ(behind->minWidth, 5);
    // The index lies past the end of this small page, so only the hidden state can be the reason
    // that no cell is found.
    EXPECT_EQ(hidden.store.FindPrevCell(10), nullptr);

    // The search goes strictly backwards from the index: 4 finds cell 3, but 3 does not find
    // itself. From 12 the nearest cell is the nested one, 7. From 100 it is 14, because the cell
    // of the table still being built is hidden.
    const std::pair<int, CHtmlElement*> previousCells[] = { { 12, s.GetAt(7) }, { 4, s.GetAt(3) },
        { 3, nullptr }, { 100, s.GetAt(14) }, { 0, nullptr } };
    for (const auto& [index, found] : previousCells)
        EXPECT_EQ(s.FindPrevCell(index), found) << index;
}

// Tables built one after another, and one nested in another's cell, on one builder: each counts
// its own columns and rows and places its cells from the first column, whatever came before.
TEST(CDocumentBuilderTables, EachTableCountsItsOwnCells)
{
    Page page;
    CDocumentBuilder& b = page.builder;
    CTableElement* wide = b.OpenTable(AlignUnchanged);
    b.StartRow();
    // The span of three rows runs past the two the table will have. Cover that outlived the table
    // would push the first cell of the next one out of column 0.
    cell(b, 1, 3);
    cell(b);
    cell(b);
    // Opens inside the cell in column 2, while the outer grid is half filled. The outer counts
    // have to survive this table and its end.
    CTableElement* nested = b.OpenTable(AlignUnchanged);
    cell(b);
    b.EndTable();
    b.StartRow();
    // Column 0 is still covered from the row above, so this cell goes to column 1 and the outer
    // table stays at three columns.
    cell(b);
    b.EndTable();
    CTableElement* narrow = b.OpenTable(AlignUnchanged);
    CTableCellElement* first = cell(b);
    b.EndTable();

    struct Counts {
        const char* table;
        const CTableElement* element;
        int columns;
        int rows;
    };
    const Counts cases[] = {
        { "the wide table", wide, 3, 2 },
        { "the table nested in its last cell", nested, 1, 1 },
        { "the table after it", narrow, 1, 1 },
    };
    for (const Counts& c : cases) {
        EXPECT_EQ(c.element->columnCount, c.columns) << c.table;
        EXPECT_EQ(c.element->rowCount, c.rows) << c.table;
    }
    // The pointer from before EndTable still names the cell in the store, so its final rectangle
    // can be read here.
    EXPECT_EQ(first->cellRect, (Rect { 0, 0, 1, 1 }));
}
