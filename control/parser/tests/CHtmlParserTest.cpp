#include "control/parser/CHtmlParser.h"
#include "control/parser/HtmlSymbols.h"
#include "control/parser/tests/HtmlReaderProbe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace marvik;
using namespace marvik::testing;

TEST(CHtmlParser, DecodeEntity)
{
    struct Case {
        const char* reference;
        int code;
    };
    const Case cases[] = {
        { "&lt;", '<' },
        { "&LT;", '<' },
        { "&GT", '>' },
        { "&amp;", '&' },
        { "&Quot;", '"' },
        { "&trade;", 153 },
        { "&nbsp;", 160 },
        { "&copy", 169 },
        { "&yuml;", 255 },
        // The pass that respects case comes first; without it the first name in any case wins.
        { "&Eacute;", 201 },
        { "&eacute;", 233 },
        { "&EACUTE;", 201 },
        { "&bogus;", 0 },
        { "&#65;", 0 },
        { "&x", 0 },
        { "&", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHtmlParser::DecodeEntity(c.reference), c.code) << c.reference;
}

TEST(CHtmlParser, DecodeEntities)
{
    struct Case {
        const char* text;
        const char* decoded;
    };
    const Case cases[] = {
        { "&lt;b&gt;", "<b>" },
        { "&LT;", "<" },
        { "&Eacute;&eacute;", "\xC9\xE9" },
        { "a&amp;b&amp;c", "a&b&c" },
        { "no references", "no references" },
        // An "&" that no ";" follows, or whose ";" comes first or right after it, stays.
        { "R&D and a & b", "R&D and a & b" },
        { "x;y&amp;", "x;y&amp;" },
        { "&;", "&;" },
        { "&&&;", "&&&;" },
        // The reference runs from the last "&" before the ";".
        { "&a&lt;", "&a<" },
        { "&unknown;", "&unknown;" },
        // Numbers: the leading digits; 0 and hexadecimal stay as written; above 255 the
        // Windows-1252 byte of the character, or "?" when it has none.
        { "&#65;", "A" },
        { "&#65abc;z", "Az" },
        { "&#169;", "\xA9" },
        { "&#0;", "&#0;" },
        { "&#x41;", "&#x41;" },
        { "&#-65;", "&#-65;" },
        { "&#8364;", "\x80" },
        { "&#8217;", "\x92" },
        { "&#8482;", "\x99" },
        { "&#266;", "?" },
        { "&#99999999999;", "?" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHtmlParser::DecodeEntities(c.text), c.decoded) << c.text;
}

// A hostile value full of "&" and ";" is decoded in one pass over it.
TEST(CHtmlParser, DecodeEntitiesOfALongValue)
{
    const std::string ampersands(1 << 20, '&');
    EXPECT_EQ(CHtmlParser::DecodeEntities(ampersands + ";"), ampersands + ";");
    std::string references;
    for (int i = 0; i < 1 << 16; ++i)
        references += ";&lt";
    EXPECT_EQ(CHtmlParser::DecodeEntities(references), references);
}

TEST(CHtmlParser, Keywords)
{
    using Lookup = std::optional<int> (*)(std::string_view);
    const Lookup input = [](std::string_view word) -> std::optional<int> {
        return CHtmlParser::LookupInputType(word);
    };
    struct Case {
        Lookup lookup;
        const char* word;
        std::optional<int> value;
    };
    const auto align = &CHtmlParser::LookupAlign;
    const auto image = &CHtmlParser::LookupImageAlign;
    const auto valign = &CHtmlParser::LookupVAlign;
    const auto caption = &CHtmlParser::LookupCaptionAlign;
    const Case cases[] = {
        { input, "CheckBox", 0 },
        { input, "hidden", 1 },
        { input, "IMAGE", 2 },
        { input, "password", 3 },
        { input, "Radio", 4 },
        { input, "reset", 5 },
        { input, "submit", 6 },
        { input, "button", 7 },
        { input, "text", 8 },
        { input, "Entry", 8 },
        { input, "file", 8 },
        { input, "", 8 },
        { align, "Left", 0 },
        { align, "bleedleft", 0 },
        { align, "RIGHT", 1 },
        { align, "BleedRight", 1 },
        { align, "center", 2 },
        { align, "centre", std::nullopt },
        { align, "top", std::nullopt },
        { image, "top", 0 },
        { image, "TextTop", 0 },
        { image, "left", 1 },
        { image, "right", 2 },
        { image, "Middle", 3 },
        { image, "absmiddle", 3 },
        { image, "BOTTOM", 4 },
        { image, "baseline", std::nullopt },
        { image, "center", std::nullopt },
        { valign, "Top", 0 },
        { valign, "middle", 1 },
        { valign, "bottom", 2 },
        { valign, "BaseLine", 2 },
        { valign, "center", std::nullopt },
        { caption, "TOP", 0 },
        { caption, "bottom", 1 },
        { caption, "left", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lookup(c.word), c.value) << c.word;
}

// The readers over the lexemes pages give: quotes stripped as each value list leaves them,
// references decoded only where asked.
TEST(CHtmlParser, AttributeReaders)
{
    using R = HtmlReader;
    struct Case {
        const char* html;
        int production;
        HtmlReader reader;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        // Quotes: single quotes are ordinary in ALT of AREA and IMG and TITLE of AREA.
        { "<a href='x'>", ProdAHrefText, R::Text, { "x" } },
        { "<img alt='x'>", ProdImgAltText, R::Text, { "'x'" } },
        { "<area alt='x' title='y'>", ProdAreaAltText, R::Text, { "'x'", "'y'" } },
        { "<img alt=\"'x'\">", ProdImgAltText, R::Raw, { "'x'" } },
        { "<a href=\"a'b\">", ProdAHrefText, R::Text, { "a'b" } },
        { "<a href='a\"b'>", ProdAHrefText, R::Text, { "a\"b" } },
        { "<a href=\" >", ProdAHrefText, R::Text, { "\"" } },
        { "<a href=\"x>", ProdAHrefText, R::Text, { "\"x" } },
        { "<font face=\"&lt;b&gt;\" face=&amp;>", ProdFontFaceText, R::Text, { "<b>", "&" } },
        { "<font face=\"&lt;b&gt;\">", ProdFontFaceText, R::Raw, { "&lt;b&gt;" } },
        // Numbers: quoted, with trailing characters, negative, beyond 32 bits, or no number.
        { "<td width=\"50%\" width=50 width='7'>", ProdTdWidthNumber, R::Number,
            { "50%", "50", "7" } },
        { "<img width=-5 width=50px width=3.5>", ProdImgWidthNumber, R::Number,
            { "0", "50", "3" } },
        { "<img width=\"99999999999\">", ProdImgWidthNumber, R::Number, { "2147483647" } },
        { "<a href=\"50px\" href=abc>", ProdAHrefText, R::Number, { "50", "0" } },
        { "<img loop=0 loop=-3 loop='4'>", ProdImgLoopNumber, R::NumberAtLeast1,
            { "1", "1", "4" } },
        { "<font size=\"+2\" size='-1'>", ProdFontSizeNumber, R::Raw, { "+2", "-1" } },
        // Colours.
        { "<body bgcolor=\"#FF0000\" text='Navy'>", AnyValueProduction, R::Colour,
            { "FF0000", "000080" } },
        { "<td bgcolor=fuchsia>", ProdTdBgcolorText, R::Colour, { "0ED1D2" } },
        { "<font color=\"zz\">", ProdFontColorText, R::Colour, { "-1" } },
        // Side text: decoded, in the side store, its element marked as hidden text.
        { "<base href=\"a&amp;b\">", ProdBaseHrefText, R::SideText, { "22 hidden 'a&b'" } },
        { "<base href='x'>x", ProdBaseHrefText, R::SideText, { "22 hidden 'x'" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(htmlReadValues(c.html, c.production, c.reader), c.values) << c.html;
}
