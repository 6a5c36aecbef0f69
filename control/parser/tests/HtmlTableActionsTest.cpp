// Tables through the parser and its grammar actions, each page compared with the document it
// builds (HtmlDocumentCases.h): table parts with their attributes, owners and grid places.
#include "control/parser/tests/HtmlDocumentCases.h"

using namespace marvik::testing;

TEST(HtmlActions, Tables)
{
    expectDocuments({
        // A table with its attributes, a CAPTION below, a TR's attributes for all its cells, TH,
        // spans and cell attributes; a row span moves the next row's cells.
        { "<table border cellpadding=4 cellspacing=0 width=\"80%\" height=100 align=center bgcolo"
          "r=#ff0000><caption align=bottom>Cap</caption><tr align=right valign=top bgcolor=blue><"
          "th colspan=\"2\" width='50%'>H</th><td rowspan=2 nowrap valign=bottom>R</td><tr><td>a<"
          "td align=center height=20 bgcolor=green>b</table>after",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=1 last=14 rows=2 cols=3 next=2 align=2 start=2 caption=1 border=1 spacing=0 padding=4 widthPercent=80 height=100 bg=0000FF
2 CAPTION CCaptionElement f12 b1 s2002 i0 m0 t0/0 "" own=2 last=3 table=1
3 TEXT CHtmlElement f12 b0 s0002 i0 m0 t0/0 "Cap"
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t3/0 ""
5 TR CTableRowElement f12 b1 s2011 i0 m0 t3/0 "" own=5 last=9 table=1 row=0 cells=2 bg=FF0000 valign=0
6 TH CTableCellElement f12 b1 s2011 i0 m0 t3/0 "" own=6 last=7 table=1 tr=5 rect=0,0,2,1 widthPercent=50 valign=0
7 TEXT CHtmlElement f12 b0 s0011 i0 m0 t3/0 "H"
8 TD CTableCellElement f12 b1 s2111 i0 m0 t4/0 "" own=8 last=9 table=1 tr=5 rect=2,0,3,2 valign=2
9 TEXT CHtmlElement f12 b0 s0111 i0 m0 t4/0 "R"
10 TR CTableRowElement f12 b1 s2000 i0 m0 t5/0 "" own=10 last=14 table=1 row=1 cells=2
11 TD CTableCellElement f12 b1 s2000 i0 m0 t5/0 "" own=11 last=12 table=1 tr=10 rect=0,1,1,2
12 TEXT CHtmlElement f12 b0 s0000 i0 m0 t5/0 "a"
13 TD CTableCellElement f12 b1 s2022 i0 m0 t6/0 "" own=13 last=14 table=1 tr=10 rect=1,1,2,2 height=20 bg=008000
14 TEXT CHtmlElement f12 b0 s0022 i0 m0 t6/0 "b"
15 TEXT CHtmlElement f12 b0 s0000 i0 m0 t7/0 "after"
visible: 16 of 16, frozen 0
page: title "" basefont 3 result 0
)" },
        // Content directly in a TABLE or TR goes into implicit cells; a table nests in a cell;
        // "center" leaves the caption above and centres it.
        { "<table><caption align=center>Mid</caption>x<tr><td>in<table border=><tr><td>deep</tabl"
          "e>out</td></tr></table>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=1 last=16 rows=2 cols=1 next=2 align=0 start=2 caption=0
2 CAPTION CCaptionElement f12 b1 s2002 i0 m0 t0/0 "" own=2 last=3 table=1
3 TEXT CHtmlElement f12 b0 s0002 i0 m0 t0/0 "Mid"
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t3/0 ""
5 TR CTableRowElement f12 b1 s2000 i0 m0 t3/0 "" own=5 last=7 table=1 row=0 cells=1
6 TD CTableCellElement f12 b1 s2000 i0 m0 t3/0 "" own=6 last=7 table=1 tr=5 rect=0,0,1,1
7 TEXT CHtmlElement f12 b0 s0000 i0 m0 t3/0 "x"
8 TR CTableRowElement f12 b1 s2000 i0 m0 t4/0 "" own=8 last=16 table=1 row=1 cells=1
9 TD CTableCellElement f12 b1 s2000 i0 m0 t4/0 "" own=9 last=16 table=1 tr=8 rect=0,1,1,2
10 TEXT CHtmlElement f12 b0 s0000 i0 m0 t4/0 "in"
11 TABLE CTableElement f12 b1 s2000 i0 m0 t6/0 "" own=11 last=14 rows=1 cols=1 next=1 align=0 start=2 caption=0 border=1
12 TR CTableRowElement f12 b1 s2000 i0 m0 t6/0 "" own=12 last=14 table=11 row=0 cells=1
13 TD CTableCellElement f12 b1 s2000 i0 m0 t6/0 "" own=13 last=14 table=11 tr=12 rect=0,0,1,1
14 TEXT CHtmlElement f12 b0 s0000 i0 m0 t6/0 "deep"
15 TEXT CHtmlElement f12 b1 s0400 i0 m0 t10/0 ""
16 TEXT CHtmlElement f12 b0 s0000 i0 m0 t10/0 "out"
17 TEXT CHtmlElement f12 b1 s0400 i0 m0 t13/0 ""
18 TEXT CHtmlElement f12 b0 s0000 i0 m0 t13/0 ""
visible: 19 of 19, frozen 0
page: title "" basefont 3 result 0
)" },
        // A caption ALIGN other than top or bottom aligns the caption's text; quoted cell values;
        // a span past the last column is cut to it.
        { "<table><caption align=left>L</caption><td colspan=\"2\" width='50%'>c</table>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TABLE CTableElement f12 b1 s2000 i0 m0 t0/0 "" own=1 last=7 rows=1 cols=1 next=1 align=0 start=2 caption=0
2 CAPTION CCaptionElement f12 b1 s2000 i0 m0 t0/0 "" own=2 last=3 table=1
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "L"
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/0 ""
5 TR CTableRowElement f12 b1 s2000 i0 m0 t1/0 "" own=5 last=7 table=1 row=0 cells=1
6 TD CTableCellElement f12 b1 s2000 i0 m0 t1/0 "" own=6 last=7 table=1 tr=5 rect=0,0,1,1 widthPercent=50
7 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/0 "c"
8 TEXT CHtmlElement f12 b1 s0400 i0 m0 t2/0 ""
9 TEXT CHtmlElement f12 b0 s0000 i0 m0 t2/0 ""
visible: 10 of 10, frozen 0
page: title "" basefont 3 result 0
)" },
        // Rows, cells and captions outside a TABLE build nothing.
        { "<td colspan=3>no table</td><tr align=left>x<caption>c</caption>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "no tablex"
1 TEXT CHtmlElement f12 b0 s0000 i0 m0 t9/0 "c"
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t10/0 ""
visible: 3 of 3, frozen 0
page: title "" basefont 3 result 0
)" },
    });
}
