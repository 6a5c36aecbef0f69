// Printing through the page view into FakeDc logs: the page laid out again into a print copy at
// the printable width and paginated, the failures that leave everything as it was, and one page
// rendered with its header, footer, clip, background and items.
#include "control/document/CDocumentStore.h"
#include "control/parser/HtmlTables.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFontCache.h"
#include "control/render/CPrintCopy.h"
#include "control/render/CPrintPage.h"
#include "control/render/tests/DisplayListDump.h"
#include "control/render/tests/PaintTesting.h"
#include "control/render/tests/PrintTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using platform::base::Rect;
using platform::win::DeviceCap;
using platform::win::FakeDc;

// The lines of a log that draw or change the context; questions to it are left out.
Lines Drawn(const Lines& log)
{
    Lines drawn;
    for (const std::string& line : log) {
        const bool question = line.rfind("GetDeviceCaps", 0) == 0
            || line.rfind("IsPrinting", 0) == 0 || line.rfind("DPtoLP", 0) == 0
            || line.rfind("LPtoDP", 0) == 0;
        if (!question)
            drawn.push_back(line);
    }
    return drawn;
}

bool Has(const Lines& log, const std::string& start)
{
    return std::any_of(
        log.begin(), log.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

// Its pages, for a printable area of 700 x 1000 with FakeDc's fonts.
const char* const RealPagePages = R"(page 1 at 0
0 e0/0 0,0,0,0 0+0
1 e1/0 0,0,272,16 0+34 "Alpha paragraph of the first page."
2 e2/0 0,16,264,32 0+33 "Bravo paragraph before the table."
3 e3/14 0,32,182,1432 0+0
4 e5/18 6,38,88,1426 0+0
7 e7/18 94,38,176,1426 0+0
5 e6/0 7,722,7,722 0+0
8 e8/0 95,722,95,722 0+0
6 e6/0 7,723,87,739 0+10 "Plain cell"
9 e8/0 95,723,175,739 0+10 "Green cell"
page 2 at 1000
3 e3/14 0,32,182,1432 0+0
4 e5/18 6,38,88,1426 0+0
7 e7/18 94,38,176,1426 0+0
11 e12/23 144,1432,204,1462 0+0
10 e11/0 0,1446,144,1462 0+18 "Charlie paragraph "
12 e13/0 204,1446,332,1462 0+16 "after the table."
page 3 at 1462
14 e15/0 0,1462,256,1478 0+32 "Delta paragraph on its own page."
)";

// A page with a paragraph, a link, a table with a filled cell holding a second link, and a
// picture, printed on a printing context that maps logical units one to one.
struct PrintPage : PaintPage {
    explicit PrintPage(const std::string& html = "<p>Alpha words<p><a href=a.htm>Linked</a> text"
                                                 "<table border=0><tr><td bgcolor=#00C000>Cell "
                                                 "<a href=b.htm>Visited</a></table>")
        : PaintPage(html)
    {
        dc.setPrinting(true);
    }

    int Begin(const Rect& rect = { 50, 100, 650, 900 })
    {
        int total = -1;
        const int result = view.BeginPrinting(&dc, rect, &total);
        EXPECT_EQ(total, result == PrintOk ? view.GetPageList().GetPageCount() : -1);
        return result;
    }
    std::string Pages() { return DumpPages(view.GetPageList(), recording.GetDocument()); }
};

// Each failure answers its code, draws nothing and leaves the last pagination.
TEST(PagePrinting, FailuresDrawNothingAndKeepThePages)
{
    PrintPage page("<p>One<qvprinter pagebreak><p>Two");
    ASSERT_EQ(page.Begin(), PrintOk);
    const std::string pages = page.Pages();
    ASSERT_EQ(page.view.GetPageList().GetPageCount(), 2) << pages;
    CPrintCopy* source = page.view.GetPageList().GetSourcePage();
    FakeDc noRaster;
    noRaster.setPrinting(true);
    noRaster.setDeviceCaps(DeviceCap::RasterCaps, 0);
    CPageView& view = page.view;
    FakeDc& dc = page.dc;
    int total = -1;

    struct Case {
        const char* name;
        std::function<int()> call;
        int code;
    };
    const std::vector<Case> cases = {
        { "pagination without a context",
            [&] {
                return view.BeginPrinting(nullptr, { 0, 0, 9, 9 }, &total);
            },
            PrintNoDc },
        { "rendering without a context", [&] { return view.PrintPage(nullptr, 0); }, PrintNoDc },
        { "pagination without raster capabilities",
            [&] {
                return view.BeginPrinting(&noRaster, { 0, 0, 700, 1000 }, &total);
            },
            PrintNoRaster },
        { "rendering without raster capabilities", [&] { return view.PrintPage(&noRaster, 0); },
            PrintNoRaster },
        { "negative left",
            [&] {
                return view.BeginPrinting(&dc, { -1, 0, 700, 1000 }, &total);
            },
            PrintBadRect },
        { "negative top",
            [&] {
                return view.BeginPrinting(&dc, { 0, -1, 700, 1000 }, &total);
            },
            PrintBadRect },
        { "no width",
            [&] {
                return view.BeginPrinting(&dc, { 700, 0, 700, 1000 }, &total);
            },
            PrintBadRect },
        { "no height",
            [&] {
                return view.BeginPrinting(&dc, { 0, 900, 700, 100 }, &total);
            },
            PrintBadRect },
        { "the index equal to the page count", [&] { return view.PrintPage(&dc, 2); },
            PrintBadIndex },
        { "a negative index", [&] { return view.RenderPage(&dc, -1, *source); }, PrintBadIndex },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dc.clearLog();
        noRaster.clearLog();
        EXPECT_EQ(c.call(), c.code);
        EXPECT_EQ(total, -1);
        EXPECT_EQ(Drawn(dc.log()), Lines {});
        EXPECT_EQ(Drawn(noRaster.log()), Lines {});
        EXPECT_EQ(page.Pages(), pages);
        EXPECT_EQ(view.GetPageList().GetSourcePage(), source);
    }

    // A view whose frame shows no page has nothing to paginate.
    FixedLayoutHost empty;
    CPageView bare(empty);
    dc.clearLog();
    EXPECT_EQ(bare.BeginPrinting(&dc, { 0, 0, 700, 1000 }, &total), PrintNoPage);
    EXPECT_EQ(bare.PrintPage(&dc, 0), PrintNoPage);
    EXPECT_EQ(Drawn(dc.log()), Lines {});

    // A list without the page object at an index.
    view.GetPageList().SetAt(1, nullptr);
    EXPECT_EQ(view.PrintPage(&dc, 1), PrintNoPageObject);
    EXPECT_EQ(Drawn(dc.log()), Lines {});
    EXPECT_EQ(view.PrintPage(&dc, 0), PrintOk);
    EXPECT_TRUE(Has(dc.log(), "ExtTextOut 50,100 \"One\""));
}

// The page's items in page order, the cell (sorted after the text it holds) drawn first; the
// header two text heights of FontNormal above the page rectangle and the footer one below it; the
// clip on the page rectangle in device units; the second link in its visited colour.
TEST(PagePrinting, APageIsDrawnContainersFirstWithHeaderFooterAndClip)
{
    PrintPage page;
    page.host.printHeader = "Head";
    page.host.printFooter = "Foot";
    page.recording.visited = { page.recording.ResolveUrl("b.htm") };
    ASSERT_EQ(page.Begin(), PrintOk);
    EXPECT_EQ(page.Pages(), R"(page 1 at 0
0 e0/0 0,0,0,0 0+0
1 e1/0 0,0,88,16 0+11 "Alpha words"
2 e4/0 0,16,48,32 0+6 "Linked"
3 e5/0 48,16,88,32 0+5 " text"
4 e6/14 0,32,102,54 0+0
6 e9/0 3,33,3,33 0+0
7 e9/0 3,34,43,50 0+5 "Cell "
8 e11/0 43,34,99,50 0+7 "Visited"
5 e8/18 2,34,100,52 0+0
)");
    page.dc.clearLog();
    ASSERT_EQ(page.view.PrintPage(&page.dc, 0), PrintOk);
    EXPECT_EQ(Drawn(page.dc.log()),
        (Lines {
            "SelectFont Arial -21 700", // font 0
            "SetBkColor #C0C0C0",
            "SetBkMode transparent",
            "SelectFont Times New Roman -16 400",
            "GetTextMetrics -> height 16 ascent 12 descent 4 average 8 leading 0",
            "TextOut 50,68 \"Head\"",
            "TextOut 50,916 \"Foot\"",
            "SelectClipRect 50,100,650,900 -> simple",
            "FillRect 52,134,150,152 pal#00C000", // the cell
            "SelectFont Times New Roman -16 400",
            "SetTextColor #000000",
            "ExtTextOut 50,100 \"Alpha words\"",
            "SetTextColor #000000",
            "SelectFont Times New Roman -16 400 underline",
            "SetTextColor #0000FF",
            "ExtTextOut 50,116 \"Linked\"",
            "SetTextColor #000000",
            "SelectFont Times New Roman -16 400",
            "SetTextColor #000000",
            "ExtTextOut 98,116 \" text\"",
            "SetTextColor #000000",
            "SelectFont Times New Roman -16 400",
            "SetTextColor #000000",
            "ExtTextOut 53,134 \"Cell \"",
            "SetTextColor #000000",
            "SelectFont Times New Roman -16 400 underline",
            "SetTextColor #800080", // visited
            "ExtTextOut 93,134 \"Visited\"",
            "SetTextColor #000000",
            "SelectFont Arial 16 700", // the context's own again
            "SetBkColor #FFFFFF",
        }));
}

// The page's background only with PrintBackgroundColors 3, or 4 on a device of more than two
// colours; a printer of two colours or fewer gets no text colours; a context that does not print
// gets no clip, and is never monochrome.
TEST(PagePrinting, BackgroundClipAndMonochromeFollowTheDevice)
{
    struct Case {
        const char* name;
        int backgrounds;
        int colours;
        bool printing;
        bool background;
        bool clip;
        bool textColours;
    };
    const Case cases[] = {
        { "all off", 0, -1, true, false, true, true },
        { "tables on", 1, -1, true, false, true, true },
        { "tables auto", 2, -1, true, false, true, true },
        { "all on", 3, -1, true, true, true, true },
        { "all on, two colours", 3, 2, true, true, true, false },
        { "all auto, true colour", 4, -1, true, true, true, true },
        { "all auto, 256 colours", 4, 256, true, true, true, true },
        { "all auto, two colours", 4, 2, true, false, true, false },
        { "all auto, two colours, not printing", 4, 2, false, true, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintPage page("<body bgcolor=#102030><p>Words");
        page.host.paint.printBackgroundColors = c.backgrounds;
        page.dc.setDeviceCaps(DeviceCap::NumColors, c.colours);
        page.dc.setPrinting(c.printing);
        ASSERT_EQ(page.Begin(), PrintOk);
        page.dc.clearLog();
        ASSERT_EQ(page.view.PrintPage(&page.dc, 0), PrintOk);
        const Lines log = page.dc.log();
        EXPECT_EQ(Has(log, "FillRect 50,100,650,900 pal#102030"), c.background);
        EXPECT_EQ(Has(log, "SelectClipRect"), c.clip);
        EXPECT_EQ(Has(log, "SetTextColor"), c.textColours);
        EXPECT_TRUE(Has(log, "ExtTextOut 50,100 \"Words\""));
    }
}

// The page of the test pictures as the pictures of a page laid out again at the printable width:
// the screen's list stays, and the copy gives its uses of the page and the fonts back.
// The table, taller than a page, is split over two pages; the line with the picture moves whole
// to the second; the page break ends that page, and the rest starts the third. The screen's list
// stays as it was, and the copy gives its uses of the page and the fonts back.
TEST(PagePrinting, APageLaidOutForPaperIsDealtOutToPages)
{
    registerHtmlTables();
    PrintPage page(RealPageHtml("pic.gif"));
    CDocumentStore& document = page.recording.GetDocument();
    const std::string screen = DumpDisplayList(*page.recording.GetDisplayList(), document);
    const long pageUses = page.page->GetRefCount();
    const long fontUses = page.owner.Fonts().GetUseCount();
    ASSERT_EQ(page.Begin({ 0, 0, 700, 1000 }), PrintOk);
    EXPECT_EQ(page.page->GetRefCount(), pageUses + 1);
    EXPECT_EQ(page.owner.Fonts().GetUseCount(), fontUses + 1);
    EXPECT_EQ(page.Pages(), RealPagePages);
    EXPECT_EQ(DumpDisplayList(*page.recording.GetDisplayList(), document), screen);

    page.view.GetPageList().RemoveAll();
    EXPECT_EQ(page.view.GetPageList().GetPageCount(), 0);
    EXPECT_EQ(page.view.GetPageList().GetSourcePage(), nullptr);
    EXPECT_EQ(page.page->GetRefCount(), pageUses);
    EXPECT_EQ(page.owner.Fonts().GetUseCount(), fontUses);
}

} // namespace
} // namespace marvik::testing
