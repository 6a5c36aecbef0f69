#include "control/parser/HtmlColour.h"
#include "control/parser/ListNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

using namespace marvik;

namespace {

// Colours as pages write them: RRGGBB, or -1 for no colour.
std::string rgb(int colour)
{
    if (colour == -1)
        return "-1";
    char text[16];
    std::snprintf(
        text, sizeof text, "%02X%02X%02X", colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
    // Anything above the blue byte would be a component spilling over.
    return (colour >> 24) ? std::string("spilled ") + text : text;
}

} // namespace

TEST(HtmlColour, NamesAndDigits)
{
    struct Case {
        const char* text;
        const char* rgb;
    };
    const Case cases[] = {
        // Digits: red, green, blue in pairs; short values padded on the left; the rest ignored.
        { "#FF8000", "FF8000" },
        { "#abcdef", "ABCDEF" },
        { "123456", "123456" },
        { "fff", "000FFF" },
        { "#12345678", "123456" },
        { "gg00ff", "0000FF" },
        // Names in any case, first and last of the table, and the table's own spellings.
        { "Navy", "000080" },
        { "NAVY", "000080" },
        { "navy", "000080" },
        { "AliceBlue", "F0F8FF" },
        { "yellowgreen", "9ACD32" },
        { "fuchia", "FF00FF" },
        { "cornflower", "6495ED" },
        { "LightGrey", "D3D3D3" },
        // Other spellings are read as digits, each component keeping its low 8 bits.
        { "fuchsia", "0ED1D2" },
        { "cornflowerblue", "D8C705" },
        { "lightgray", "0000C2" },
        { "1zz", "000153" },
        { "1 2", "000192" },
        // No hexadecimal digit at all.
        { "zz", "-1" },
        { " ", "-1" },
        { "", "-1" },
        { "#", "-1" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(rgb(ParseHtmlColor(c.text)), c.rgb) << '"' << c.text << '"';
}

TEST(ListNumber, EveryStyle)
{
    struct Case {
        int style;
        std::int32_t counter;
        const char* text;
    };
    const Case cases[] = {
        { 0, 1, "1." },
        { 0, -3, "-3." },
        { 0, INT_MAX, "2147483647." },
        { 0, INT_MIN, "-2147483648." },
        { 1, 28, "ab." },
        { 2, 1, "A." },
        { 2, 26, "Z." },
        { 2, 27, "AA." },
        { 2, 702, "ZZ." },
        { 2, 703, "AAA." },
        { 2, INT_MIN, "-FXSHRXX." },
        { 3, 4, "iv." },
        { 3, 3888, "mmmdccclxxxviii." },
        { 4, 1999, "MCMXCIX." },
        { 4, 10000, "MMMMMMMMMM." },
        { 4, 10001, "10001." },
        { 3, 12000, "12000." },
        { 4, -14, "-XIV." },
        { 4, INT_MIN, "-2147483648." },
        // An unknown style writes decimal; 0 is 0 in every style.
        { 7, 12, "12." },
        { 0, 0, "0." },
        { 1, 0, "0." },
        { 2, 0, "0." },
        { 3, 0, "0." },
        { 4, 0, "0." },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatListNumber(c.style, c.counter), c.text) << c.style << " " << c.counter;
}
