// Pictures, floats, form fields, sounds and the page background picture in real passes with
// FakeDc: FontNormal at -16 (unit 16, body text 8 wide a character, descent 4) in a frame of
// 620 x 480 whose lines run from 10 to 610. The page has the pictures "pic.gif" (100 x 40) and
// "tall.gif" (1 x 10000); "bad.gif" failed, every other URL is still loading, and both
// placeholders are 20 x 20. Field windows record what they are made with and show Arial at 10
// points: 13 high, 6 wide a character, so c (the average letter width) is 6.
#include "control/render/tests/ObjectLayoutTesting.h"

#include "control/document/CImageElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CTableCellElement.h"
#include "control/render/CFlowLayout.h"
#include "control/render/tests/DisplayListDump.h"
#include "control/render/tests/ImagePageGenerator.h"
#include "platform/win/testing/FakeDc.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace marvik;
using namespace marvik::testing;

namespace {

// Seven words of nine letters and a blank: a line from 10 to 570.
const std::string Line = "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg ";

} // namespace

TEST(FlowLayoutObjects, PagePassesPlaceObjectsAsTheirDumpsSay)
{
    struct Case {
        std::string html;
        const char* dump;
        int zoom = 100;
    };
    const Case cases[] = {
        // One attribute keeps the picture's aspect: WIDTH 50 on 100 x 40 gives 50 x 20; the
        // zoom multiplies both; BORDER and HSPACE widen each side, BORDER and VSPACE heighten.
        { "<img src=pic.gif width=50>", R"(0 e0/0 10,0,10,0 0+0
1 e1/23 10,10,60,30 0+0
register pic.gif
)" },
        { "<img src=pic.gif width=50>", R"(0 e0/0 10,0,10,0 0+0
1 e1/23 10,10,110,50 0+0
register pic.gif
)",
            200 },
        { "<img src=pic.gif border=2 hspace=5 vspace=3>", R"(0 e0/0 10,0,10,0 0+0
1 e1/23 10,10,124,60 0+0
register pic.gif
)" },
        // HEIGHT in percent of the view's height (480) in a page pass; the width follows.
        { "<img src=pic.gif height=50%>", R"(0 e0/0 10,0,10,0 0+0
1 e1/23 10,10,610,250 0+0
register pic.gif
)" },
        // Placeholders keep their own size and no aspect: the loading one alone, or with WIDTH;
        // the failed one.
        { "<img src=a.gif><img src=a.gif width=30><img src=bad.gif>", R"(0 e0/0 10,0,10,0 0+0
1 e1/23 10,10,30,30 0+0
2 e3/23 30,10,60,30 0+0
3 e5/23 60,10,80,30 0+0
register a.gif
register a.gif
register bad.gif
)" },
        // Alignment against the line's text (16 high): top with the text's top, middle centred
        // on it, bottom (the default) on the baseline.
        { "a<img src=pic.gif align=top><br>b<img src=pic.gif align=middle><br>c<img src=pic.gif>",
            R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,18,26 0+1 "a"
2 e1/23 18,10,118,50 0+0
3 e4/0 10,62,18,78 0+1 "b"
4 e5/23 18,50,118,90 0+0
5 e8/0 10,114,18,130 0+1 "c"
6 e9/23 18,90,118,130 0+0
register pic.gif
register pic.gif
register pic.gif
)" },
        // A picture that does not fit wraps; in a no-wrap run the whole run moves to the next line.
        { Line + "gg<img src=pic.gif>", R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,586,26 0+72 "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg gg"
2 e1/23 10,26,110,66 0+0
register pic.gif
)" },
        { Line.substr(0, 60) + "<nobr>ggg <img src=pic.gif> hhh</nobr> iii", R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,490,26 0+60 "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff "
2 e1/0 10,50,42,66 0+4 "ggg "
3 e2/23 42,26,142,66 0+0
4 e3/0 142,50,166,66 0+3 "hhh"
5 e4/0 166,50,198,66 0+4 " iii"
register pic.gif
register pic.gif
)" },

        // A left float that starts a line moves the line's left edge at once and narrows the
        // lines beside it; one that does not start a line goes below the line's text.
        { "<img src=pic.gif align=left>first line<br>second", R"(0 e0/0 10,0,10,0 0+0
1 e1/23 10,10,110,50 0+0
2 e2/0 110,10,190,26 0+10 "first line"
3 e4/0 110,26,158,42 0+6 "second"
register pic.gif
)" },
        { "some words <img src=pic.gif align=left>more words<br>next", R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,98,26 0+11 "some words "
2 e1/23 10,26,110,66 0+0
3 e2/0 98,10,178,26 0+10 "more words"
4 e4/0 110,26,142,42 0+4 "next"
register pic.gif
)" },
        // Right floats likewise: beside the line when they fit there, else below it.
        { "<img src=pic.gif align=right>text", R"(0 e0/0 10,0,10,0 0+0
1 e1/23 510,10,610,50 0+0
2 e2/0 10,10,42,26 0+4 "text"
register pic.gif
)" },
        { Line + "<img src=pic.gif align=right>zz", R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,570,26 0+70 "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg "
2 e1/23 510,26,610,66 0+0
3 e2/0 10,26,26,42 0+2 "zz"
register pic.gif
)" },
        // Floats that overlap vertically stack sideways.
        { "<img src=pic.gif align=left><img src=pic.gif align=left>text<br>line two",
            R"(0 e0/0 10,0,10,0 0+0
1 e1/23 10,10,110,50 0+0
2 e3/23 110,10,210,50 0+0
3 e4/0 210,10,242,26 0+4 "text"
4 e6/0 210,26,274,42 0+8 "line two"
register pic.gif
register pic.gif
)" },
        // BR CLEAR moves below the floats of its side; beside stacked floats, below the outer
        // one (the widest extent), beside the inner one still.
        { "<img src=pic.gif align=left>text<br clear=left>after", R"(0 e0/0 10,0,10,0 0+0
1 e1/23 10,10,110,50 0+0
2 e2/0 110,10,142,26 0+4 "text"
3 e4/0 10,50,50,66 0+5 "after"
register pic.gif
)" },
        { "<img src=pic.gif align=right>text<br clear=right>after", R"(0 e0/0 10,0,10,0 0+0
1 e1/23 510,10,610,50 0+0
2 e2/0 10,10,42,26 0+4 "text"
3 e4/0 10,50,50,66 0+5 "after"
register pic.gif
)" },
        { "<img src=pic.gif align=left height=60><img src=pic.gif align=left>text<br clear=left>"
          "after",
            R"(0 e0/0 10,0,10,0 0+0
1 e1/23 10,10,160,70 0+0
2 e3/23 160,10,260,50 0+0
3 e4/0 260,10,292,26 0+4 "text"
4 e6/0 160,50,200,66 0+5 "after"
register pic.gif
register pic.gif
)" },

        // Fields: a text line of SIZE 20 (c x 22 by 13 + 6) and a check box (15 x 15) hang from
        // the line's top, an image input has its picture's size on the baseline, a text line of
        // SIZE 0 is 12 units wide; each window gets the next control number, the image input one
        // of its own.
        { "x<input type=text size=20><input type=checkbox> <input type=image src=pic.gif>"
          "<input size=0>",
            R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,34,18,50 0+1 "x"
2 e1/37 18,34,150,53 0+0
3 e3/37 150,34,165,49 0+0
4 e4/0 165,34,173,50 0+1 " "
5 e5/37 173,10,273,50 0+0
6 e7/37 273,34,465,53 0+0
register pic.gif
w1000 Create Edit 0x44810080 at 0,0,0,0 font -13
w1001 Create CheckButton 0x44000003 at 0,0,0,0 font -13
w1003 Create Edit 0x44810080 at 0,0,0,0 font -13
)" },
        // An image input without its picture yet is 12 units wide; a hidden field takes no room.
        { "<input type=image src=none.gif><input type=hidden name=h>", R"(0 e0/0 10,0,10,0 0+0
1 e1/37 10,10,202,10 0+0
2 e3/37 202,10,202,10 0+0
register none.gif
)" },
        // ISINDEX: a line of three units between two finished lines, its window id 120.
        { "before<isindex>after", R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,58,26 0+6 "before"
2 e1/27 10,26,610,74 0+0
3 e2/0 10,74,50,90 0+5 "after"
w120 Create IsIndexEdit 0x44800080 at 0,0,0,0 font -13
)" },

        // A sound is registered and leaves a zero-height item; the page background picture is
        // registered only.
        { "<bgsound src=s.wav>a", R"(0 e0/0 10,0,10,0 0+0
1 e1/25 10,26,10,26 0+0
2 e2/0 10,10,18,26 0+1 "a"
register s.wav
)" },
        { "<body background=bg.gif>a", R"(0 e0/0 10,0,10,0 0+0
1 e2/0 10,10,18,26 0+1 "a"
register bg.gif
)" },
    };
    for (const Case& row : cases) {
        ObjectPage page(row.html);
        page.host.imageZoom = row.zoom;
        EXPECT_EQ(page.Pass(), row.dump) << row.html;
    }
}

// What a page pass leaves in a picture's flags and the page's: the placeholder flag only for the
// loading placeholder shown without WIDTH or HEIGHT, the at-line-start flag of floats, and the
// layout-complete flags of a loaded page only when no picture showed the loading placeholder.
TEST(FlowLayoutObjects, PassesFlagPlaceholdersFloatsAndCompletePages)
{
    struct Case {
        std::string html;
        int placeholder;
        int floatPlaced;
        bool complete;
    };
    const Case cases[] = {
        { "<img src=a.gif>", 1, 0, false },
        { "<img>", 1, 0, false },
        { "<img src=a.gif width=30>", 0, 0, false },
        { "<img src=a.gif height=10%>", 0, 0, false },
        { "<img src=bad.gif>", 0, 0, true },
        { "<img src=pic.gif>", 0, 0, true },
        { "<img src=pic.gif align=left>x", 0, 1, true },
        { "x <img src=pic.gif align=left>", 0, 0, true },
        { "x <img src=pic.gif align=right>", 0, 1, true },
        { Line + "<img src=pic.gif align=right>", 0, 0, true },
    };
    for (const Case& row : cases) {
        ObjectPage page(row.html);
        ASSERT_EQ(page.page->GetState(), StateDone);
        page.Pass();
        const CImageElement* image = nullptr;
        for (int i = 0; i < page.page->GetDocument().GetCount() && !image; ++i)
            image = page.Element<CImageElement>(i);
        ASSERT_NE(image, nullptr) << row.html;
        EXPECT_EQ(image->placeholder, row.placeholder) << row.html;
        EXPECT_EQ(image->floatPlaced, row.floatPlaced) << row.html;
        EXPECT_EQ(page.page->IsDocumentComplete(), row.complete) << row.html;
        EXPECT_EQ(page.page->IsLaidOutCompletely(), row.complete) << row.html;
    }

    // Once the picture is there, the next pass gives it its size and completes the page.
    ObjectPage page("<img src=a.gif>");
    page.Pass();
    page.recording.pictures["a.gif"] = { 60, 30 };
    EXPECT_EQ(page.Pass(), R"(0 e0/0 10,0,10,0 0+0
1 e1/23 10,10,70,40 0+0
register a.gif
)");
    EXPECT_EQ(page.Element<CImageElement>(1)->placeholder, 0);
    EXPECT_TRUE(page.page->IsLaidOutCompletely());
}

// A video is as large as its player says, and registers its DYNSRC.
TEST(FlowLayoutObjects, AVideoTakesItsPlayersSize)
{
    ObjectPage page("<img dynsrc=clip.avi src=pic.gif width=32>");
    // The player writes to the page's log, which outlives it.
    RecordingPlayerFactory factory(page.windows);
    CImageElement* video = page.Element<CImageElement>(1);
    ASSERT_NE(video, nullptr);
    // Without a player yet it has no size: the loading placeholder stands in.
    EXPECT_EQ(page.Pass(), R"(0 e0/0 10,0,10,0 0+0
1 e1/23 10,10,42,30 0+0
register clip.avi
)");
    video->CreatePlayer(factory, nullptr, "clip.avi", 1);
    factory.last->sourceRect = { 0, 0, 64, 48 };
    EXPECT_EQ(page.Pass(), R"(0 e0/0 10,0,10,0 0+0
1 e1/23 10,10,42,34 0+0
register clip.avi
)");
}

// A picture's HEIGHT in percent in each kind of pass over a range: of the enclosing cell's inner
// height in a cell pass (1 until the table has placed the cell, and without a cell), else of the
// view's height (480). WIDTH follows the picture's aspect (100 x 40).
TEST(FlowLayoutObjects, PercentHeightsFollowTheirPass)
{
    struct Case {
        int passKind;
        bool inCell;
        int innerHeight;
        const char* item;
    };
    const Case cases[] = {
        { CFlowLayout::PassCell, true, 200, "1 e5/23 10,10,260,110 0+0\n" },
        { CFlowLayout::PassCell, true, 0, "1 e5/23 10,10,12,11 0+0\n" },
        { CFlowLayout::PassCell, false, 200, "1 e5/23 10,10,12,11 0+0\n" },
        { CFlowLayout::PassMeasure, true, 200, "1 e5/23 10,10,610,250 0+0\n" },
        { CFlowLayout::PassPage, true, 200, "1 e5/23 10,10,610,250 0+0\n" },
    };
    for (const Case& row : cases) {
        ObjectPage page("<table><tr><td><img src=pic.gif height=50%></table>");
        CTableCellElement* cell = page.Element<CTableCellElement>(3);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(page.Element<CImageElement>(5), nullptr);
        cell->innerHeight = row.innerHeight;
        platform::win::FakeDc dc;
        CDisplayList list;
        CFlowLayout layout;
        layout.BeginRange(page.host, dc, list, 5, 5, 620, 10, false, row.passKind);
        if (row.inCell)
            layout.SetEnclosingCell(3);
        layout.Layout();
        EXPECT_EQ(DumpDisplayList(list, page.page->GetDocument()),
            std::string("0 e5/23 10,0,10,0 0+0\n") + row.item)
            << row.passKind << " " << row.innerHeight;
    }
}

// A float's width counts in the content width of a pass: beside the margin, and without wrapping
// a right float adds its width to the content before it.
TEST(FlowLayoutObjects, FloatsWidenTheContent)
{
    struct Case {
        const char* html;
        bool noWrap;
        int width;
    };
    const Case cases[] = {
        { "<img src=pic.gif align=right>text", true, 152 },
        { "<img src=pic.gif align=right>text", false, 120 },
        { "<img src=pic.gif align=left>text", true, 152 },
        { "<img src=pic.gif align=left>", true, 120 },
    };
    for (const Case& row : cases) {
        ObjectPage page(row.html);
        platform::win::FakeDc dc;
        CDisplayList list;
        CFlowLayout layout;
        layout.BeginRange(
            page.host, dc, list, 0, 99, 620, 10, row.noWrap, CFlowLayout::PassMeasure);
        layout.Layout();
        EXPECT_EQ(layout.GetContentWidth(), row.width) << row.html << " " << row.noWrap;
    }
}

// The first pass that meets a field, of whatever kind, makes its window with the store's next
// control number; later passes measure it again and make none. A frame without a view makes no
// windows and numbers only image inputs, whose number is all they get.
TEST(FlowLayoutObjects, FieldsGetTheirWindowsOnce)
{
    ObjectPage page("<input size=4><input type=image src=pic.gif><select><option>one</select>");
    page.host.fieldWindows = nullptr;
    EXPECT_EQ(page.Pass(), R"(0 e0/0 10,0,10,0 0+0
1 e1/37 10,50,202,50 0+0
2 e3/37 202,10,302,50 0+0
3 e5/38 302,50,494,50 0+0
register pic.gif
)");
    EXPECT_EQ(page.Element<CInputElement>(3)->GetControlId(), 1000);

    page.host.fieldWindows = &page.factory;
    platform::win::FakeDc dc;
    CDisplayList list;
    CFlowLayout measuring;
    measuring.BeginRange(page.host, dc, list, 0, 99, 620, 0, true, CFlowLayout::PassMeasure);
    measuring.Layout();
    EXPECT_EQ(page.windows,
        (Log { "w1001 Create Edit 0x44810080 at 0,0,0,0 font -13", "w1001 Limit 0", "w1001 Text ",
            "w1002 Create ComboBox 0x44B01003 at -16,-16,0,0 font -13", "w1002 Item one",
            "w1002 CurSel 0", "w1002 DropDown 26" }));
    page.windows.clear();
    // A text line of SIZE 4 is c x 6 by 13 + 6; the list as wide as its scroll bar, its widest
    // label and two fifths of the cursor's height, and as high as a line and a fifth of it. On a
    // line without text the fields hang from the baseline the picture sets. Both passes
    // registered the picture.
    EXPECT_EQ(page.Pass(), R"(0 e0/0 10,0,10,0 0+0
1 e1/37 10,50,46,69 0+0
2 e3/37 46,10,146,50 0+0
3 e5/38 146,50,192,69 0+0
register pic.gif
register pic.gif
)");
    EXPECT_EQ(page.Element<CInputElement>(1)->GetControlId(), 1001);
    EXPECT_EQ(page.Element<CInputElement>(3)->GetControlId(), 1000);
}

// Attribute numbers as large as the parser reads them, the largest zoom, and a picture a pixel wide
// and 10,000 high: every length is cut to the longest layout length (32767) before and after the
// aspect, the zoom, the border and the spacing; a negative one counts as absent.
TEST(FlowLayoutObjects, HostileSizesAreClamped)
{
    struct Case {
        std::string html;
        int zoom;
        const char* last; // the last item
    };
    const std::string huge = "2147483647";
    const Case cases[] = {
        { "<img src=pic.gif width=" + huge + " height=" + huge + " hspace=" + huge
                + " vspace=" + huge + " border=" + huge + ">",
            100, "10,10,32777,32777" },
        { "<img src=pic.gif border=" + huge + ">", 100, "10,10,32777,32777" },
        { "<img src=a.gif hspace=" + huge + " vspace=" + huge + ">", 100, "10,10,32777,32777" },
        { "<img src=pic.gif>", 2147483647, "10,10,32777,32777" },
        { "<img src=pic.gif width=50>", 2147483647, "10,10,32777,32777" },
        { "<img src=pic.gif width=\"" + huge + "%\">", 100, "10,10,32777,13116" },
        { "<img src=tall.gif width=32767>", 100, "10,10,32777,32777" },
        { "<img src=tall.gif height=\"" + huge + "%\">", 100, "10,10,13,32777" },
        { "<img src=pic.gif width=-5 height=-7 border=-3 hspace=-1>", 100, "10,10,110,50" },
        { "<img src=pic.gif align=left width=" + huge + ">x", 100, "32777,10,32785,26" },
        { "<img src=pic.gif align=right width=" + huge + ">x", 100, "10,10,18,26" },
        { "x<input size=" + huge + ">", 100, "10,26,32777,45" },
    };
    for (const Case& row : cases) {
        ObjectPage page(row.html);
        page.host.imageZoom = row.zoom;
        page.Pass();
        const CDisplayList& list = *page.page->GetDisplayList();
        std::ostringstream last;
        PrintTo(list.GetAt(list.GetCount() - 1)->rect, &last);
        EXPECT_EQ(last.str(), row.last) << row.html << " at zoom " << row.zoom;
    }
}

// The benchmark's page of floats as tall as their lines: each float stands beside its own line
// only, so none stacks on another and every line starts at its float's right edge.
TEST(FlowLayoutObjects, FloatsAsTallAsTheirLinesNeverStack)
{
    const int lines = 500;
    ObjectPage page(GenerateFloatLinesPage(lines, 16));
    page.Pass();
    const CDisplayList& list = *page.page->GetDisplayList();
    ASSERT_EQ(list.GetCount(), 1 + 2 * lines);
    int misplaced = 0;
    for (int line = 0; line < lines; ++line) {
        const int top = 10 + 16 * line;
        const platform::base::Rect picture = list.GetAt(1 + 2 * line)->rect;
        const platform::base::Rect text = list.GetAt(2 + 2 * line)->rect;
        if (picture != platform::base::Rect { 10, top, 26, top + 16 } || text.left != 26
            || text.top != top)
            ++misplaced;
    }
    EXPECT_EQ(misplaced, 0);
}

// Until pages have their objects, a page answers that it has none: pictures lay out at their
// attribute sizes (a picture without any has none), never as placeholders, and a frame without a
// view gives fields no windows.
TEST(FlowLayoutObjects, APageWithoutObjectsLaysPicturesOutAtTheirAttributeSizes)
{
    EXPECT_EQ(PagePassOf("<img src=x.gif width=30 height=20><img src=y.gif><img src=z.gif "
                         "width=40 hspace=2><input type=checkbox>"),
        R"(0 e0/0 10,0,10,0 0+0
1 e1/23 10,10,40,30 0+0
2 e3/23 40,30,40,30 0+0
3 e5/23 40,30,84,30 0+0
4 e7/37 84,30,276,30 0+0
)");
}
