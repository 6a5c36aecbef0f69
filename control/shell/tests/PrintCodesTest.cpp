// The codes of a printed header or footer, each case with the page's title, URL, number and count
// and a fixed clock; the date and time forms are the "C" locale's, which the process starts in.
#include "control/shell/PrintCodes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace marvik::testing {
namespace {

TEST(PrintCodes, ExpandsEachCodeAndKeepsEverythingElse)
{
    // 2024-03-05 14:07:09 UTC; the tests run with TZ=UTC.
    constexpr std::time_t Fixed = 1709647629;
    ASSERT_STREQ(std::getenv("TZ"), "UTC");
    struct Case {
        const char* text;
        const char* title;
        const char* url;
        int page, count;
        const char* expected;
    };
    const Case cases[] = {
        { "Page &p of &P", "T", "U", 2, 5, "Page 2 of 5" },
        { "&&w", "Title", "U", 1, 1, "&w" },
        { "&x", "Title", "U", 1, 1, "&x" },
        { "abc&", "Title", "U", 1, 1, "abc&" },
        { "&", "Title", "U", 1, 1, "&" },
        { "&w", "", "U", 1, 1, " " },
        { "&u", "T", "", 1, 1, " " },
        { "[&w] [&u]", "My title", "file:///tmp/a.html", 1, 1, "[My title] [file:///tmp/a.html]" },
        { "&d|&D|&t|&T", "T", "U", 1, 1, "03/05/24|03/05/24|14:07:09|14:07" },
        { "&&&&", "T", "U", 1, 1, "&&" },
        { "&p&P&", "T", "U", 12, 340, "12340&" },
        { "", "T", "U", 3, 4, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PrintCodeValues values { c.title, c.url, c.page, c.count };
        EXPECT_EQ(ExpandPrintCodes(c.text, values, [] { return Fixed; }), c.expected);
    }
}

// The time is read for each code, not once for the text.
TEST(PrintCodes, ReadsTheClockForEachCode)
{
    std::time_t now = 1709647629;
    const auto clock = [&] { return now++; };
    EXPECT_EQ(ExpandPrintCodes("&t &t &w", { "T", "U", 1, 1 }, clock), "14:07:09 14:07:10 T");
}

} // namespace
} // namespace marvik::testing
