/*
 * Checks how text items are painted by comparing the drawing calls logged by a recording device
 * context with the expected lines, in exact order. Each test builds a PaintPage from a scrap of
 * HTML, changes settings or selection state on its host and view, then calls Paint for chosen item
 * indices, or for the whole page when none are given. The expected lines include the calls that
 * put the text colour, background colour and mode back after a piece is drawn, so a forgotten
 * restore fails a test as surely as a wrong colour. Link look and print colours run as parameter
 * tables; the last test calls DrawItem directly with hand-made items.
 */
#include "control/render/CDisplayItem.h"
#include "control/render/CDisplayList.h"
#include "control/render/tests/PaintTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marvik::testing {
namespace {

// The colour and underline a link item gets from the link under the mouse, the page's ALINK, the
// visited URLs and AnchorUnderline. Item 2 is the link's text "link here".
struct LinkCase {
    const char* name;
    // Appended straight after "<body", so a value that isn't empty must begin with a space.
    const char* body; // attributes of BODY
    bool visited;
    bool hover;
    bool pressed;
    bool inLink; // the item lies within the link under the mouse
    // 1 underlines with or without the mouse on the link; the cases for 0 and 2 are grouped at the
    // end of the table.
    int anchorUnderline;
    const char* font;
    const char* colour;
};

constexpr const char* Plain = "SelectFont Times New Roman -16 400";
constexpr const char* Underlined = "SelectFont Times New Roman -16 400 underline";

const LinkCase linkCases[] = {
    // Not under the mouse: the link or visited colour of the anchor's resolved HREF.
    { "link", "", false, false, false, false, 1, Underlined, "#0000FF" },
    { "visited", "", true, false, false, false, 1, Underlined, "#800080" },
    { "hoverElsewhere", "", false, true, false, false, 1, Underlined, "#0000FF" },
    // Hover: HoverColor; pressed: the page's ALINK, else ActiveColor.
    { "hover", "", false, true, false, true, 1, Underlined, "#FF0000" },
    { "pressedActiveColor", "", false, false, true, true, 1, Underlined, "#FFFF00" },
    { "pressedPageAlink", " alink=#00ff00", false, false, true, true, 1, Underlined, "#00FF00" },
    { "pressedOverHover", "", false, true, true, true, 1, Underlined, "#FFFF00" },
    // AnchorUnderline 0 never underlines, 2 only hovered or pressed.
    { "neverHover", "", false, true, false, true, 0, Plain, "#FF0000" },
    { "neverPlain", "", false, false, false, false, 0, Plain, "#0000FF" },
    { "onHoverPlain", "", false, false, false, false, 2, Plain, "#0000FF" },
    { "onHoverHovered", "", false, true, false, true, 2, Underlined, "#FF0000" },
    { "onHoverPressed", "", false, false, true, true, 2, Underlined, "#FFFF00" },
};

class LinkLook : public ::testing::TestWithParam<LinkCase> { };

TEST_P(LinkLook, ColourAndUnderline)
{
    const LinkCase& c = GetParam();
    PaintPage page(std::string("<body") + c.body + ">plain <a href=\"a.htm\">link here</a> after");
    if (c.visited)
        page.recording.visited = { "http://web.test/a.htm" };
    page.host.paint.anchorUnderline = c.anchorUnderline;
    page.view.selection.hoverShown = c.hover;
    page.view.selection.pressedShown = c.pressed;
    // Item 3 is the text after the link, so 3 to 3 is a valid range that leaves the link out. That
    // lets hoverShown be true while item 2 must still keep its unhovered colour.
    page.view.selection.linkFirstItem = c.inLink ? 2 : 3;
    page.view.selection.linkLastItem = c.inLink ? 2 : 3;

    // At 8 pixels a character, "plain " takes 48 pixels from the left edge at 10, so the link
    // starts at 58, and its nine characters end at 130.
    EXPECT_EQ(page.Paint({ 2 }),
        (Lines { c.font, std::string("SetTextColor ") + c.colour,
            "ExtTextOut 58,10 clipped 58,10,130,26 \"link here\"", "SetTextColor #000000" }))
        << page.list;
}

// The generator turns each name into part of the test's name, so names in the table must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paint, LinkLook, ::testing::ValuesIn(linkCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaintText, TextOutsideLinksTakesItsOwnOrThePageColourAndNoUnderline)
{
    // The link range covers every item and hover is on, yet neither item sits in an anchor, so the
    // range alone must not bring in HoverColor or an underline.
    PaintPage page("<body text=#102030>a <font color=#405060>b</font>");
    page.view.selection.hoverShown = true;
    page.view.selection.linkFirstItem = 0;
    page.view.selection.linkLastItem = 10;
    EXPECT_EQ(page.Paint(),
        (Lines { Plain, "SetTextColor #102030", "ExtTextOut 10,10 clipped 10,10,26,26 \"a \"",
            "SetTextColor #000000", Plain, "SetTextColor #405060",
            "ExtTextOut 26,10 clipped 26,10,34,26 \"b\"", "SetTextColor #000000" }))
        << page.list;
}

// Items 5 to 7 are "abcdefghijkl", "mnop" and "qrstuv", 8 pixels a character.
constexpr const char* SelectionPage = "l0<br>l1<br>l2<br>l3<br>abcdefghijkl<br>mnop<br>qrstuv";

// The lines for one unhighlighted piece, without the font: that is selected once per item, however
// many pieces the item is split into. The at text holds the position and the clip rectangle.
std::vector<std::string> Normal(const char* at, const char* text)
{
    return { std::string("SetTextColor #000000"),
        std::string("ExtTextOut ") + at + " \"" + text + "\"", "SetTextColor #000000" };
}

// The background colour only fills behind the glyphs in opaque mode, so both are set before the
// text. Both are put back afterwards, or the next unselected piece would be drawn on a filled
// background.
std::vector<std::string> Selected(const char* at, const char* text)
{
    return { "SetBkColor #0078D7", "SetBkMode opaque", "SetTextColor #FFFFFF",
        std::string("ExtTextOut ") + at + " \"" + text + "\"", "SetTextColor #000000",
        "SetBkMode transparent", "SetBkColor #C0C0C0" };
}

TEST(PaintSelection, WithinOneItemHighlightsFromTheAnchorThroughTheEnd)
{
    PaintPage page(SelectionPage);
    // The red byte is the lowest, so 0xD77800 is logged as #0078D7.
    page.view.highlightBackColour = 0xD77800;
    page.view.highlightTextColour = 0xFFFFFF;
    // Characters 3 to 7 of item 5, "defgh"; the rest begins after character 7, at 64.
    const Lines expected = Join({ { Plain }, Normal("10,74 clipped 10,74,106,90", "abc"),
        Selected("34,74 clipped 10,74,106,90", "defgh"),
        Normal("74,74 clipped 10,74,106,90", "ijkl") });
    for (const int state : { SelectionState::Dragging, SelectionState::Selected }) {
        page.view.selection.state = state;
        // An item index, a character index and a pixel offset within the item. The offset is the
        // left edge of the first character, 3 * 8 = 24, but the right edge of the last, (7 + 1) *
        // 8 = 64. Set again on each round because the swap below leaves the two reversed.
        page.view.selection.anchor = { 5, 3, 24 };
        page.view.selection.end = { 5, 7, 64 };
        EXPECT_EQ(page.Paint({ 5 }), expected) << page.list;
        // Dragged backwards, the same characters.
        std::swap(page.view.selection.anchor, page.view.selection.end);
        EXPECT_EQ(page.Paint({ 5 }), expected);
    }
}

TEST(PaintSelection, AcrossThreeItemsHighlightsTheMiddleWhole)
{
    PaintPage page(SelectionPage);
    page.view.highlightBackColour = 0xD77800;
    page.view.selection.state = SelectionState::Selected;
    // Offset 80 puts "kl" at 10 + 80 = 90, and offset 16 in item 7 puts the unselected "stuv" at
    // 26. Item 4 is painted too, to show that the item before the anchor stays plain.
    page.view.selection.anchor = { 5, 10, 80 };
    page.view.selection.end = { 7, 1, 16 };
    EXPECT_EQ(page.Paint({ 4, 5, 6, 7 }),
        Join({ { Plain }, Normal("10,58 clipped 10,58,26,74", "l3"), { Plain },
            Normal("10,74 clipped 10,74,106,90", "abcdefghij"),
            Selected("90,74 clipped 10,74,106,90", "kl"), { Plain },
            Selected("10,90 clipped 10,90,42,106", "mnop"), { Plain },
            Selected("10,106 clipped 10,106,58,122", "qr"),
            Normal("26,106 clipped 10,106,58,122", "stuv") }))
        << page.list;
}

TEST(PaintSelection, NoneDrawnWhileNotSelecting)
{
    // The ends are those of the one-item test, but the state keeps its initial value, so the text
    // must come out as one unsplit piece.
    PaintPage page(SelectionPage);
    page.view.selection.anchor = { 5, 3, 24 };
    page.view.selection.end = { 5, 7, 64 };
    EXPECT_EQ(page.Paint({ 5 }),
        Join({ { Plain }, Normal("10,74 clipped 10,74,106,90", "abcdefghijkl") }));
}

TEST(PaintText, NonBreakingSpaceDrawsAsABlankOnScreenAndPreformattedTextTabbed)
{
    // The hex escape stops at z because z is no hex digit; a digit or a letter from a to f there
    // would be read as part of it. In the tabbed line, 63 is eight columns of 7 pixels up to the
    // tab stop plus 7 for "b".
    PaintPage page("a\xA0z<pre>a\tb</pre>");
    EXPECT_EQ(page.Paint(),
        Join({ { Plain }, Normal("10,10 clipped 10,10,34,26", "a z"),
            { "SelectFont Courier New -15 400", "SetTextColor #000000",
                "TabbedTextOut 10,26 \"a\\tb\" origin 10 -> 63,15", "SetTextColor #000000" } }))
        << page.list;
}

// Printing: white text against the paper, the monochrome printer, blanks and tabbed classes.
struct PrintCase {
    const char* name;
    std::uint32_t backColor;
    int printBackgroundColors;
    bool monochrome;
    const char* colourLine; // empty: no text colour set
};

const PrintCase printCases[] = {
    { "whiteOnWhiteBackColor", 0xFFFFFF, 3, false, "SetTextColor #000000" },
    { "whiteKeptWithBkgColorOn", 0xC0C0C0, 3, false, "SetTextColor #FFFFFF" },
    { "whiteKeptWithBkgColorAuto", 0xC0C0C0, 4, false, "SetTextColor #FFFFFF" },
    { "whiteBlackWithTableColorAuto", 0xC0C0C0, 2, false, "SetTextColor #000000" },
    { "whiteBlackWithAllColorOff", 0xC0C0C0, 0, false, "SetTextColor #000000" },
    { "monochromeSetsNoColour", 0xC0C0C0, 3, true, "" },
};

class PrintedText : public ::testing::TestWithParam<PrintCase> { };

TEST_P(PrintedText, WhiteTextAndTheMonochromePrinter)
{
    const PrintCase& c = GetParam();
    PaintPage page("<font color=#ffffff>white\xA0</font>");
    page.host.paint.backColor = c.backColor;
    page.host.paint.printBackgroundColors = c.printBackgroundColors;
    page.view.monochrome = c.monochrome;
    Lines expected { Plain };
    // An empty string, not a null pointer, marks the monochrome case, where neither the colour nor
    // its restore may be logged.
    if (*c.colourLine)
        expected.push_back(c.colourLine);
    // Printed text keeps its non-breaking spaces and is not clipped.
    expected.push_back("ExtTextOut 10,10 \"white\xA0\"");
    if (*c.colourLine)
        expected.push_back("SetTextColor #000000");
    EXPECT_EQ(page.Paint({}, true), expected) << page.list;
}

INSTANTIATE_TEST_SUITE_P(Paint, PrintedText, ::testing::ValuesIn(printCases),
    [](const auto& info) { return std::string(info.param.name); });

// Runs as plain PrintedText, while the table's cases run as Paint/PrintedText, so a test filter
// needs both names to catch them all.
TEST(PrintedText, ASingleBlankDrawsNothingTwoCharactersDraw)
{
    // Item 1 is the preformatted "x  y", item 2 the collapsed "x y".
    PaintPage page("<pre>x  y</pre>x  y");
    struct Case {
        int index;
        int length; // from character 1
        const char* drawn; // empty: nothing
    };
    const Case cases[] = {
        { 1, 1, "" },
        { 1, 2, "TabbedTextOut 10,10 \"  \" origin 10 -> 14,15" },
        { 2, 1, "" },
        { 2, 2, "ExtTextOut 10,10 \" y\"" },
    };
    const CDisplayList& list = *page.recording.GetDisplayList();
    for (const Case& c : cases) {
        CDisplayItem item;
        item.element = list.GetAt(c.index)->element;
        item.rect = { 10, 10, 60, 26 };
        item.textStart = 1;
        item.textLength = c.length;
        CHtmlElement& element = *page.recording.GetDocument().GetAt(item.element);
        // The device context is shared by all cases, so its log is emptied for the counts and
        // positions below to refer to one DrawItem call.
        page.dc.clearLog();
        page.view.DrawItem(page.dc, page.recording, item.rect, item.rect, item, element, true);
        const Lines& log = page.dc.log();
        // A skipped blank still leaves one logged call. When text is drawn, the font and the
        // colour come first and the output is the third entry; the size check keeps a short log
        // from being read past its end.
        if (!*c.drawn)
            EXPECT_EQ(log.size(), 1u) << c.index << "+" << c.length << "\n" << page.list;
        else
            EXPECT_EQ(log.size() > 2 ? log[2] : "", c.drawn) << c.index << "+" << c.length;
    }
}

} // namespace
} // namespace marvik::testing
