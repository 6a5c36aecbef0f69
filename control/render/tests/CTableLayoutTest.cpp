// Tables in real page passes with FakeDc: FontNormal at -16 (unit 16, 8 wide a character), lines
// from 10 to 610 unless a case narrows the frame, CELLSPACING 2 and CELLPADDING 1 unless given.
// A cell's content list starts at its padding; a line of text is 16 high, so a cell of one line
// has a content height of 1 + 16 + 1 = 18. Where a case needs exact widths it presets the cells'
// measured minimum and maximum (in element order), which the layout keeps.
#include "control/render/CTableLayout.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/render/CFlowLayout.h"
#include "control/render/tests/DisplayListDump.h"
#include "control/render/tests/ObjectLayoutTesting.h"
#include "control/render/tests/TableLayoutTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace marvik;
using namespace marvik::testing;

namespace {

struct TableCase {
    std::string html;
    // Minimum and maximum preset in the cells, in element order.
    std::vector<std::pair<int, int>> widths;
    const char* dump;
    int clientWidth = 620;
};

void PresetWidths(CDocumentStore& document, const std::vector<std::pair<int, int>>& widths)
{
    std::size_t next = 0;
    for (int i = 0; i < document.GetCount() && next < widths.size(); ++i) {
        auto* cell = dynamic_cast<CTableCellElement*>(document.GetAt(i));
        if (!cell)
            continue;
        cell->minWidth = widths[next].first;
        cell->maxWidth = widths[next].second;
        ++next;
    }
}

std::string LayOut(ObjectPage& page)
{
    std::string out = PagePass(page.host);
    return out + DumpTables(page.page->GetDocument());
}

std::string LayOut(const TableCase& row)
{
    ObjectPage page(row.html);
    page.host.client.cx = row.clientWidth;
    PresetWidths(page.page->GetDocument(), row.widths);
    return LayOut(page);
}

} // namespace

TEST(TableLayout, TablesLayOutAsTheirDumpsSay)
{
    const TableCase cases[] = {
        // A table without content adds nothing.
        { "<table></table>x", {}, R"(0 e0/0 10,0,10,0 0+0
1 e3/0 10,10,18,26 0+1 "x"
table e1 min - max - width - x - rows - y - caption 0
)" },
        // Minimum 50 and 100, maximum 200 and 300, spacing 2, 400 available: tableMin 156,
        // tableMax 506, widths 50 + 150 x 244 / 350 and 100 + 200 x 244 / 350.
        { "<table><tr><td>a<td>b</table>", { { 50, 200 }, { 100, 300 } }, R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,409,32 0+0
2 e3/18 12,12,166,30 0+0
3 e4/0 13,11,13,11 0+0
4 e4/0 13,12,21,28 0+1 "a"
5 e5/18 168,12,407,30 0+0
6 e6/0 169,11,169,11 0+0
7 e6/0 169,12,177,28 0+1 "b"
table e1 min 50,100 max 200,300 width 154,239 x 2,158 rows 18 y 2 caption 0
)",
            420 },
        // WIDTH 100% fixes the width at the 400 available.
        { "<table width=100%><tr><td>a<td>b</table>", { { 50, 200 }, { 100, 300 } },
            R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,409,32 0+0
2 e3/18 12,12,166,30 0+0
3 e4/0 13,11,13,11 0+0
4 e4/0 13,12,21,28 0+1 "a"
5 e5/18 168,12,407,30 0+0
6 e6/0 169,11,169,11 0+0
7 e6/0 169,12,177,28 0+1 "b"
table e1 min 50,100 max 200,300 width 154,239 x 2,158 rows 18 y 2 caption 0
)",
            420 },
        // An unfixed table never grows past its maximum widths; a fixed WIDTH above them grows
        // the columns in proportion to their maximums.
        { "<table><tr><td>a<td>b</table>", { { 50, 60 }, { 100, 120 } }, R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,196,32 0+0
2 e3/18 12,12,72,30 0+0
3 e4/0 13,11,13,11 0+0
4 e4/0 13,12,21,28 0+1 "a"
5 e5/18 74,12,194,30 0+0
6 e6/0 75,11,75,11 0+0
7 e6/0 75,12,83,28 0+1 "b"
table e1 min 50,100 max 60,120 width 60,120 x 2,64 rows 18 y 2 caption 0
)",
            420 },
        { "<table width=100%><tr><td>a<td>b</table>", { { 50, 60 }, { 100, 120 } },
            R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,409,32 0+0
2 e3/18 12,12,143,30 0+0
3 e4/0 13,11,13,11 0+0
4 e4/0 13,12,21,28 0+1 "a"
5 e5/18 145,12,407,30 0+0
6 e6/0 146,11,146,11 0+0
7 e6/0 146,12,154,28 0+1 "b"
table e1 min 50,100 max 60,120 width 131,262 x 2,135 rows 18 y 2 caption 0
)",
            420 },
        { "<table width=300><tr><td>a<td>b</table>", { { 50, 60 }, { 100, 120 } },
            R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,310,32 0+0
2 e3/18 12,12,110,30 0+0
3 e4/0 13,11,13,11 0+0
4 e4/0 13,12,21,28 0+1 "a"
5 e5/18 112,12,308,30 0+0
6 e6/0 113,11,113,11 0+0
7 e6/0 113,12,121,28 0+1 "b"
table e1 min 50,100 max 60,120 width 98,196 x 2,102 rows 18 y 2 caption 0
)",
            420 },
        // COLSPAN 2 and 3 spread a minimum and a maximum over the columns they span.
        { "<table><tr><td>a<td>b<td>c<tr><td colspan=2>d<td>e<tr><td colspan=3>f</table>",
            { { 10, 20 }, { 30, 60 }, { 10, 10 }, { 100, 200 }, { 5, 5 }, { 300, 400 } },
            R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,484,72 0+0
2 e3/18 12,12,188,30 0+0
3 e4/0 13,11,13,11 0+0
4 e4/0 13,12,21,28 0+1 "a"
5 e5/18 190,12,413,30 0+0
6 e6/0 191,11,191,11 0+0
7 e6/0 191,12,199,28 0+1 "b"
8 e7/18 415,12,482,30 0+0
9 e8/0 416,11,416,11 0+0
10 e8/0 416,12,424,28 0+1 "c"
11 e10/18 12,32,413,50 0+0
12 e11/0 13,31,13,31 0+0
13 e11/0 13,32,21,48 0+1 "d"
14 e12/18 415,32,482,50 0+0
15 e13/0 416,31,416,31 0+0
16 e13/0 416,32,424,48 0+1 "e"
17 e15/18 12,52,482,70 0+0
18 e16/0 13,51,13,51 0+0
19 e16/0 13,52,21,68 0+1 "f"
table e1 min 118,166,10 max 176,223,67 width 176,223,67 x 2,180,405 rows 18,18,18 y 2,22,42 caption 0
)" },
        // A ROWSPAN 3 cell taller than its rows grows them in proportion to their heights.
        { "<table><tr><td rowspan=3>1<br>2<br>3<br>4<br>5<br>6<td>a<tr><td>b<br>c<tr><td>d"
          "</table>",
            {}, R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,36,109 0+0
2 e3/18 12,12,22,107 0+0
3 e4/0 13,10,13,10 0+0
4 e4/0 13,11,21,27 0+1 "1"
5 e6/0 13,27,21,43 0+1 "2"
6 e8/0 13,43,21,59 0+1 "3"
7 e10/0 13,59,21,75 0+1 "4"
8 e12/0 13,75,21,91 0+1 "5"
9 e14/0 13,91,21,107 0+1 "6"
10 e15/18 24,12,34,35 0+0
11 e16/0 25,14,25,14 0+0
12 e16/0 25,15,33,31 0+1 "a"
13 e18/18 24,37,34,82 0+0
14 e19/0 25,42,25,42 0+0
15 e19/0 25,43,33,59 0+1 "b"
16 e21/0 25,59,33,75 0+1 "c"
17 e23/18 24,84,34,107 0+0
18 e24/0 25,86,25,86 0+0
19 e24/0 25,87,33,103 0+1 "d"
table e1 min 10,10 max 10,10 width 10,10 x 2,14 rows 23,45,23 y 2,27,74 caption 0
)" },
        // HEIGHT in pixels and in percent of the view (480 less the margins) spreads the
        // extra height over the rows.
        { "<table height=100><tr><td>a<tr><td>b<br>c</table>", {}, R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,24,109 0+0
2 e3/18 12,12,22,44 0+0
3 e4/0 13,18,13,18 0+0
4 e4/0 13,19,21,35 0+1 "a"
5 e6/18 12,46,22,107 0+0
6 e7/0 13,59,13,59 0+0
7 e7/0 13,60,21,76 0+1 "b"
8 e9/0 13,76,21,92 0+1 "c"
table e1 min 10 max 10 width 10 x 2 rows 32,61 y 2,36 caption 0
)" },
        { "<table height=50%><tr><td>a<tr><td>b<br>c</table>", {}, R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,24,239 0+0
2 e3/18 12,12,22,89 0+0
3 e4/0 13,41,13,41 0+0
4 e4/0 13,42,21,58 0+1 "a"
5 e6/18 12,91,22,237 0+0
6 e7/0 13,146,13,146 0+0
7 e7/0 13,147,21,163 0+1 "b"
8 e9/0 13,163,21,179 0+1 "c"
table e1 min 10 max 10 width 10 x 2 rows 77,146 y 2,81 caption 0
)" },
        // A caption at the bottom below the last row; one at the top shifts the rows down by its
        // height plus the spacing.
        { "<table><caption align=bottom>cap</caption><tr><td>a</table>", {}, R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,24,49 0+0
2 e3/0 11,32,11,32 0+0
3 e3/0 11,33,35,49 0+3 "cap"
4 e6/18 12,12,22,30 0+0
5 e7/0 13,11,13,11 0+0
6 e7/0 13,12,21,28 0+1 "a"
table e1 min 10 max 10 width 10 x 2 rows 18 y 2 caption 17
)" },
        { "<table><caption>cap</caption><tr><td>a</table>", {}, R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,24,49 0+0
2 e3/0 11,9,11,9 0+0
3 e3/0 11,10,35,26 0+3 "cap"
4 e6/18 12,29,22,47 0+0
5 e7/0 13,28,13,28 0+0
6 e7/0 13,29,21,45 0+1 "a"
table e1 min 10 max 10 width 10 x 2 rows 18 y 19 caption 17
)" },
        // VALIGN middle: content from 0 to 20 (the padding of 1 included) in a row of 60 starts
        // 20 below the row's top; VALIGN bottom 40 below; top at the padding.
        { "<table><tr><td><img src=pic.gif width=10 height=19><td><img src=pic.gif width=10 "
          "height=58></table>",
            {}, R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,40,74 0+0
2 e3/18 12,12,24,72 0+0
3 e4/0 13,31,13,31 0+0
4 e5/23 13,32,23,51 0+0
5 e7/18 26,12,38,72 0+0
6 e8/0 27,11,27,11 0+0
7 e9/23 27,12,37,70 0+0
table e1 min 12,12 max 12,12 width 12,12 x 2,16 rows 60 y 2 caption 0
)" },
        { "<table><tr><td valign=bottom><img src=pic.gif width=10 height=19><td valign=top>"
          "<img src=pic.gif width=10 height=58></table>",
            {}, R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,40,74 0+0
2 e3/18 12,12,24,72 0+0
3 e4/0 13,51,13,51 0+0
4 e5/23 13,52,23,71 0+0
5 e7/18 26,12,38,72 0+0
6 e8/0 27,12,27,12 0+0
7 e9/23 27,13,37,71 0+0
table e1 min 12,12 max 12,12 width 12,12 x 2,16 rows 60 y 2 caption 0
)" },
        // Floating tables with text beside them; a centred table centred by its line.
        { "<table align=left><tr><td>L</table>beside<table align=right><tr><td>R</table>more", {},
            R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,24,32 0+0
2 e3/18 12,12,22,30 0+0
3 e4/0 13,11,13,11 0+0
4 e4/0 13,12,21,28 0+1 "L"
5 e5/0 24,10,72,26 0+6 "beside"
6 e6/14 596,26,610,48 0+0
7 e8/18 598,28,608,46 0+0
8 e9/0 599,27,599,27 0+0
9 e9/0 599,28,607,44 0+1 "R"
10 e10/0 24,26,56,42 0+4 "more"
table e1 min 10 max 10 width 10 x 2 rows 18 y 2 caption 0
table e6 min 10 max 10 width 10 x 2 rows 18 y 2 caption 0
)" },
        { "<table align=center><tr><td>C</table>after", {}, R"(0 e0/0 10,0,10,0 0+0
1 e1/14 303,10,317,32 0+0
2 e3/18 305,12,315,30 0+0
3 e4/0 306,11,306,11 0+0
4 e4/0 306,12,314,28 0+1 "C"
5 e5/0 10,32,50,48 0+5 "after"
table e1 min 10 max 10 width 10 x 2 rows 18 y 2 caption 0
)" },
        // A nested table: its cells placed inside the outer cell, after the inner table's item.
        { "<table><tr><td>out<table><tr><td>in</table></table>", {}, R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,40,54 0+0
2 e3/18 12,12,38,52 0+0
3 e4/0 13,11,13,11 0+0
4 e4/0 13,12,37,28 0+3 "out"
5 e5/14 13,28,35,50 0+0
6 e7/18 15,30,33,48 0+0
7 e8/0 16,29,16,29 0+0
8 e8/0 16,30,32,46 0+2 "in"
table e1 min 26 max 26 width 26 x 2 rows 40 y 2 caption 0
table e5 min 18 max 18 width 18 x 2 rows 18 y 2 caption 0
)" },
        // A table with content but no row or column is one spacing wide and places no cell.
        { "<table><tr></tr></table>x", {}, R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,12,12 0+0
2 e4/0 10,12,18,28 0+1 "x"
table e1 min - max - width - x - rows - y - caption 0
)" },
    };
    for (const TableCase& row : cases)
        EXPECT_EQ(LayOut(row), row.dump) << row.html;
}

// Measured widths are kept across passes until InvalidateTableLayout sets them back: a width the
// cell holds is used as it stands, and after the call the cell is measured again ("abc" and "de"
// are 24 and 16 wide, 26 and 18 with their padding).
TEST(TableLayout, InvalidatedCellsAreMeasuredAgain)
{
    ObjectPage page("<table><tr><td>abc<td>de</table>");
    CDocumentStore& document = page.page->GetDocument();
    const std::string measured = "table e1 min 26,18 max 26,18 width 26,18 x 2,30 rows 18 y 2 "
                                 "caption 0\n";
    PagePass(page.host);
    EXPECT_EQ(DumpTables(document), measured);
    PresetWidths(document, { { 100, 120 } });
    PagePass(page.host);
    EXPECT_EQ(DumpTables(document),
        "table e1 min 100,18 max 120,18 width 120,18 x 2,124 rows 18 y 2 caption 0\n");
    document.InvalidateTableLayout(0);
    PagePass(page.host);
    EXPECT_EQ(DumpTables(document), measured);
}

namespace {

struct ReuseSwitch {
    explicit ReuseSwitch(bool on) { CTableLayout::SetCellListReuse(on); }
    ~ReuseSwitch() { CTableLayout::SetCellListReuse(true); }
};

std::string FreshPass(const std::string& html, bool reuse)
{
    ReuseSwitch use(reuse);
    ObjectPage page(html);
    std::string first = PagePass(page.host);
    // A second pass, with the widths kept and the cells' inner heights known, too.
    return first + "--\n" + PagePass(page.host);
}

} // namespace

// Moving the kept height-pass lists into place gives the lists of laying every cell out again, on
// random nested tables with spans, widths, captions, floats and pictures taking their height from
// their cells.
TEST(TableLayout, KeptCellListsMatchLayingCellsOutAgain)
{
    TablePageGenerator pages(64);
    for (int round = 0; round < 40; ++round) {
        const std::string html = pages.Page(1 + round % 5);
        const std::string reused = FreshPass(html, true);
        ASSERT_EQ(reused, FreshPass(html, false)) << html;
        ASSERT_NE(reused.find("/14 "), std::string::npos) << html;
    }
}

namespace {

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

int CountItems(const std::string& dump, const std::string& what)
{
    int count = 0;
    for (std::size_t at = dump.find(what); at != std::string::npos; at = dump.find(what, at + 1))
        ++count;
    return count;
}

} // namespace

// Attributes at the 32-bit limit lay out within the position range; 10^5 columns in one row and
// 10^5 one-cell rows (no grid of rows x columns) and tables nested 1,000 deep finish, the tables
// below the nesting limit flowing as text.
TEST(TableLayout, HostileTablesFinishWithinBounds)
{
    {
        ObjectPage page("<table border=2147483647 cellspacing=2147483647 cellpadding=2147483647 "
                        "width=2147483647 height=2147483647><tr><td colspan=2147483647>a<td>b"
                        "<tr><td rowspan=2147483647 width=2147483647%>c</table>after");
        const std::string dump = PagePass(page.host);
        EXPECT_EQ(CountItems(dump, "/18 "), 3) << dump;
        const platform::base::Rect bounds = page.page->GetDisplayList()->GetBoundingRect();
        EXPECT_LE(bounds.bottom, (1 << 30) - 1);
        EXPECT_GE(bounds.right, 32767);
    }
    {
        constexpr int Many = 100000;
        ObjectPage page(
            "<table><tr>" + Repeated("<td>x", Many) + Repeated("<tr><td>y", Many) + "</table>");
        const std::string dump = PagePass(page.host);
        EXPECT_EQ(CountItems(dump, "/18 "), 2 * Many);
        EXPECT_EQ(CountItems(dump, "\"y\""), Many);
    }
    {
        constexpr int Deep = 1000;
        ObjectPage page(Repeated("<table><tr><td>x", Deep));
        const std::string dump = PagePass(page.host);
        EXPECT_EQ(CountItems(dump, "/14 "), CTableLayout::MaxDepth);
        EXPECT_EQ(CountItems(dump, "\"x\""), Deep);
    }
}
