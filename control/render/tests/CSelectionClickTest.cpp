#include "control/render/tests/SelectionTesting.h"
#include "control/url/CUrl.h"

#include <gtest/gtest.h>

#include <string>

namespace marvik::testing {
namespace {

// What Click finds at a document point. FakeDc: characters 8 wide, lines from x 10 and y 10;
// pic.gif is 100 x 40.
struct ClickCase {
    const char* name;
    const char* html;
    int x;
    int y;
    int flags;
    const char* link = "";
    const char* url = ""; // the CUrl to load, in full
    const char* target = "";
    const char* second = "";
    const char* image = "";
    const char* alt = "";
    int command = 0;
    int clickX = 0;
    int clickY = 0;
};

constexpr const char* Text = "<body>plain text here";
constexpr const char* Link
    = "<body>Go <a href=\"a.htm\" title=\"Tip\" target=\"right\">the link</a> now";
constexpr const char* LinkedImage = "<body><a href=\"b.htm\"><img src=\"pic.gif\" alt=\"Pic\"></a>";
// The image's inner box starts at 10 + HSPACE 3 + BORDER 2, 10 + VSPACE 4 + BORDER 2.
constexpr const char* Mapped = "<body><img src=\"pic.gif\" usemap=\"#m\" alt=\"Mapped\" border=2 "
                               "hspace=3 vspace=4><map name=\"m\">"
                               "<area shape=rect coords=\"0,0,20,20\" href=\"r.htm\" alt=\"R\">"
                               "<area shape=circle coords=\"50,20,10\" href=\"c.htm\" target=\"t\">"
                               "<area shape=poly coords=\"70,0,99,0,99,39\" href=\"p.htm\"></map>";
constexpr const char* IsMap = "<body><a href=\"map.cgi\"><img src=\"pic.gif\" ismap></a>";
constexpr const char* IsMapNoLink = "<body><img src=\"pic.gif\" ismap>";
// The image input at 50,10 - 150,50, the text field at 150,34.
constexpr const char* Form = "<body><form action=\"go.cgi\" target=\"out\">Text <input type=image "
                             "name=pt src=\"pic.gif\"> <input name=q></form>";
constexpr const char* Table = "<body><table border=1><tr><td>cell text<td>more</table>after";
constexpr const char* Rows
    = "<frameset rows=\"100,*\"><frame src=a.htm><frame src=b.htm></frameset>";

const ClickCase clickCases[] = {
    { "text", Text, 20, 15, 0x4 },
    { "nothing", Text, 300, 200, 0x1 },
    { "link", Link, 40, 15, 0x6, "a.htm", "http://web.test/a.htm", "right", "Tip" },
    { "imageInLink", LinkedImage, 20, 20, 0xA, "b.htm", "http://web.test/b.htm", "", "",
        "http://web.test/pic.gif", "Pic" },
    { "mapRect", Mapped, 20, 20, 0x10A, "r.htm", "http://web.test/r.htm", "", "R",
        "http://web.test/pic.gif", "Mapped" },
    { "mapCircle", Mapped, 65, 36, 0x10A, "c.htm", "http://web.test/c.htm", "t", "",
        "http://web.test/pic.gif", "Mapped" },
    { "mapPolygon", Mapped, 110, 21, 0x10A, "p.htm", "http://web.test/p.htm", "", "",
        "http://web.test/pic.gif", "Mapped" },
    { "mapNoArea", Mapped, 45, 51, 0x108, "", "", "", "", "http://web.test/pic.gif", "Mapped" },
    { "isMapInLink", IsMap, 20, 30, 0x1A, "map.cgi?10,20", "http://web.test/map.cgi?10,20", "", "",
        "http://web.test/pic.gif" },
    { "isMapAlone", IsMapNoLink, 20, 30, 0x18, "", "", "", "", "http://web.test/pic.gif" },
    { "imageInput", Form, 60, 15, 0x68, "", "http://web.test/go.cgi?q=&pt.x=10&pt.y=5", "out", "",
        "http://web.test/pic.gif", "", 1000, 10, 5 },
    { "formField", Form, 160, 40, 0x40 },
    { "tableCell", Table, 20, 20, 0x84 },
    { "tableOutsideCells", Table, 127, 20, 0x80 | 0x1 },
    { "framesetNothing", Rows, 300, 50, 0x400 },
};

class ClickTable : public ::testing::TestWithParam<ClickCase> { };

TEST_P(ClickTable, FlagsAndResults)
{
    const ClickCase& c = GetParam();
    SelectionPage page(c.html);
    EXPECT_EQ(page.Click(c.x, c.y), c.flags) << page.list;
    const CSelection& s = page.selection;
    EXPECT_EQ(s.GetLinkUrl(), c.link);
    EXPECT_EQ(s.GetUrl().GetUrlString(false, true, true), c.url);
    EXPECT_EQ(s.GetTarget(), c.target);
    EXPECT_EQ(s.GetSecondText(), c.second);
    EXPECT_EQ(s.GetImageUrl(), c.image);
    EXPECT_EQ(s.GetAltText(), c.alt);
    EXPECT_EQ(s.GetCommandId(), c.command);
    if (c.command) {
        EXPECT_EQ(s.GetClickPoint(), (platform::win::Point { c.clickX, c.clickY }));
    }
}

INSTANTIATE_TEST_SUITE_P(Selection, ClickTable, ::testing::ValuesIn(clickCases),
    [](const auto& info) { return std::string(info.param.name); });

// An image input submits only once the page is laid out completely; until then it is a field.
TEST(SelectionClick, ImageInputOfAPageNotLaidOutCompletelyIsAField)
{
    SelectionPage page(Form);
    page.page->SetLaidOutCompletely(false);
    EXPECT_EQ(page.Click(60, 15), 0x40);
    EXPECT_EQ(page.selection.GetCommandId(), 0);
    EXPECT_EQ(page.selection.GetUrl().GetUrlString(false, true, true), "");
}

TEST(SelectionClick, FramePagesAddTheirFlag)
{
    SelectionPage page(Link);
    page.page->SetFramePage(true);
    EXPECT_EQ(page.Click(20, 15), 0x204);
    EXPECT_EQ(page.Click(300, 200), 0x200 | 0x1);
    EXPECT_EQ(page.Click(40, 15), 0x206);
}

// The link's items: from the anchor's first to the last element inside it, here "the link" and
// an image.
TEST(SelectionClick, TheLinkRangeCoversTheAnchorsItems)
{
    SelectionPage page("<body>Go <a href=\"a.htm\">the link<img src=\"pic.gif\"></a> now");
    page.Click(40, 40);
    EXPECT_EQ(page.selection.GetLinkFirstItem(), 2) << page.list;
    EXPECT_EQ(page.selection.GetLinkLastItem(), 3);
    page.Click(300, 200);
    EXPECT_EQ(page.selection.GetLinkUrl(), "");
}

// The frame-border hover: the nearer edge of the frame under the point, unless a frame of the
// frameset with NORESIZE lies on the border.
struct BorderCase {
    const char* name;
    const char* html;
    int x;
    int y;
    int state;
    int orientation;
    int position;
    int frameSet;
};

constexpr const char* Cols
    = "<frameset cols=\"200,*\"><frame src=a.htm><frame src=b.htm></frameset>";
// The outer frameset (element 1) holds a nested one (2) of two rows, then frame c at 200 - 620.
std::string WithNested(const std::string& attributes)
{
    return "<frameset cols=\"200,*\"><frameset rows=\"50%,50%\"><frame src=a.htm><frame "
           "src=b.htm></frameset><frame src=c.htm "
        + attributes + "></frameset>";
}

const BorderCase borderCases[] = {
    { "betweenRowsAbove", Rows, 300, 97, 1, 1, 100, 1 },
    { "betweenRowsBelow", Rows, 300, 103, 1, 1, 100, 1 },
    { "betweenColumnsLeft", Cols, 197, 240, 1, 0, 200, 1 },
    { "betweenColumnsRight", Cols, 204, 240, 1, 0, 200, 1 },
    { "rowsFirstNoResize",
        "<frameset rows=\"100,*\"><frame src=a.htm noresize><frame src=b.htm></frameset>", 300, 103,
        0, 1, 100, 1 },
    { "rowsSecondNoResize",
        "<frameset rows=\"100,*\"><frame src=a.htm><frame src=b.htm noresize></frameset>", 300, 97,
        0, 1, 100, 1 },
    { "columnsFirstNoResize",
        "<frameset cols=\"200,*\"><frame src=a.htm noresize><frame src=b.htm></frameset>", 204, 240,
        0, 0, 200, 1 },
    { "columnsSecondNoResize",
        "<frameset cols=\"200,*\"><frame src=a.htm><frame src=b.htm noresize></frameset>", 197, 240,
        0, 0, 200, 1 },
};

class BorderTable : public ::testing::TestWithParam<BorderCase> { };

void ExpectBorder(SelectionPage& page, const BorderCase& c)
{
    EXPECT_EQ(page.Click(c.x, c.y), 0x400) << page.list;
    const CSelection& s = page.selection;
    EXPECT_EQ(s.GetBorderState(), c.state);
    EXPECT_EQ(s.GetBorderOrientation(), c.orientation);
    EXPECT_EQ(s.GetBorderPosition(), c.position);
    EXPECT_EQ(s.GetBorderFrameSet(), c.frameSet);
}

TEST_P(BorderTable, HoverStateOrientationAndPosition)
{
    SelectionPage page(GetParam().html);
    ExpectBorder(page, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Selection, BorderTable, ::testing::ValuesIn(borderCases),
    [](const auto& info) { return std::string(info.param.name); });

// The frame after a nested FRAMESET belongs to the outer one; the nested frames lie on the border
// too, so a NORESIZE among them holds it as well.
TEST(SelectionBorder, AFrameAfterANestedFramesetBelongsToTheOuterOne)
{
    SelectionPage free(WithNested(""));
    ExpectBorder(free, { "", "", 203, 240, 1, 0, 200, 1 });
    ExpectBorder(free, { "", "", 100, 237, 1, 1, 240, 2 });
    SelectionPage fixed(WithNested("noresize"));
    ExpectBorder(fixed, { "", "", 203, 240, 0, 0, 200, 1 });
    SelectionPage nestedFixed("<frameset cols=\"200,*\"><frameset rows=\"50%,50%\"><frame "
                              "src=a.htm noresize><frame src=b.htm></frameset><frame "
                              "src=c.htm></frameset>");
    ExpectBorder(nestedFixed, { "", "", 203, 240, 0, 0, 200, 1 });
}

// Leaving the frames, or the view, ends the hover.
TEST(SelectionBorder, HoverEndsOffTheFrames)
{
    SelectionPage page(Rows);
    page.Click(300, 97);
    EXPECT_EQ(page.selection.GetBorderState(), 1);
    page.selection.MouseLeave();
    EXPECT_EQ(page.selection.GetBorderState(), 0);
    page.Click(300, 97);
    page.Click(-5, -5);
    EXPECT_EQ(page.selection.GetBorderState(), 0);
}

} // namespace
} // namespace marvik::testing

namespace marvik::testing {
namespace {

// Whether the link under the pointer (then the one before) shows its hover look with the button
// up and its pressed look with the button down, by the control's colours, AnchorUnderline and
// the page's ALINK.
struct LookCase {
    const char* name;
    platform::com::COLORREF hover;
    platform::com::COLORREF active;
    platform::com::COLORREF anchor;
    int underline;
    const char* body;
    bool hoverPaint;
    bool activePaint;
};

const LookCase lookCases[] = {
    { "defaults", 0x0000FF, 0x00FFFF, 0xFF0000, 1, "", true, true },
    { "sameColours", 0xFF0000, 0xFF0000, 0xFF0000, 1, "", false, false },
    { "underlineOnHover", 0xFF0000, 0xFF0000, 0xFF0000, 2, "", true, false },
    { "underlineNever", 0xFF0000, 0xFF0000, 0xFF0000, 0, "", false, false },
    { "pageAlink", 0xFF0000, 0xFF0000, 0xFF0000, 1, " alink=#00ff00", false, true },
    { "onlyHoverDiffers", 0x00FF00, 0xFF0000, 0xFF0000, 1, "", true, false },
    { "onlyActiveDiffers", 0xFF0000, 0x00FF00, 0xFF0000, 1, "", false, true },
};

class LookTable : public ::testing::TestWithParam<LookCase> { };

TEST_P(LookTable, PaintPredicates)
{
    const LookCase& c = GetParam();
    SelectionPage page(std::string("<body") + c.body + ">Go <a href=\"a.htm\">the link</a> now");
    page.host.paint.hoverColor = c.hover;
    page.host.paint.activeColor = c.active;
    page.host.paint.anchorColor = c.anchor;
    page.host.paint.anchorUnderline = c.underline;
    CSelection& s = page.selection;

    page.Click(40, 15);
    EXPECT_EQ(s.NeedsHoverPaint(), c.hoverPaint);
    EXPECT_FALSE(s.NeedsActivePaint());
    EXPECT_EQ(page.view.state.hoverShown, c.hoverPaint);
    page.Click(300, 200);
    EXPECT_EQ(s.NeededHoverPaint(), c.hoverPaint);
    EXPECT_FALSE(s.NeedsHoverPaint());

    s.ButtonDown();
    page.Click(40, 15);
    EXPECT_EQ(s.NeedsActivePaint(), c.activePaint);
    EXPECT_FALSE(s.NeedsHoverPaint());
    EXPECT_EQ(page.view.state.pressedShown, c.activePaint);
    page.Click(300, 200);
    EXPECT_EQ(s.NeededActivePaint(), c.activePaint);
    EXPECT_FALSE(s.NeededHoverPaint());
    s.ButtonUp();
}

INSTANTIATE_TEST_SUITE_P(Selection, LookTable, ::testing::ValuesIn(lookCases),
    [](const auto& info) { return std::string(info.param.name); });

// A hovered link is repainted as the pointer comes onto it and again as it leaves; moving within
// it repaints nothing; the state painting reads names its items.
TEST(SelectionClick, HoverRepaintsTheLinkAsThePointerComesAndGoes)
{
    SelectionPage page("<body>Go <a href=\"a.htm\">the link</a> now");
    page.Click(40, 15);
    EXPECT_EQ(page.view.calls, (Lines { "invalidate 34,10,98,26" }));
    EXPECT_EQ(page.view.state.linkFirstItem, 2);
    EXPECT_EQ(page.view.state.linkLastItem, 2);
    page.view.calls.clear();
    page.Click(60, 15);
    EXPECT_EQ(page.view.calls, Lines {});
    page.Click(120, 15);
    EXPECT_EQ(page.view.calls, (Lines { "invalidate 34,10,98,26" }));
    EXPECT_FALSE(page.view.state.hoverShown);
}

} // namespace
} // namespace marvik::testing
