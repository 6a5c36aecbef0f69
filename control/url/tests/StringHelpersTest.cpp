/*
 * Table-driven checks of the string helpers: a test walks a local array of cases and compares the
 * helper's result with the expected text. The trimming, stripping and case helpers return their
 * result, while ReplaceChar, ReplaceAllInString and UrlDecode change the string they are given, so
 * the loops for those three take a copy of the case. The tests share no state and can run in any
 * order.
 */
#include "control/url/StringHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(StringHelpers, TrimString)
{
    struct Case {
        std::string text, expected;
    };
    // In the case with both kinds of quote, the outer blanks and the single quotes go before the
    // one pair of double quotes, and the blanks inside remain.
    const Case cases[] = {
        { "  abc \t", "abc" }, { "\r\n'abc'\n", "abc" }, { "it's", "it's" },
        // One pair of enclosing quotes goes, after the outer trim; what they enclose stays.
        { "\"abc\"", "abc" }, { " '\" a b \"' ", " a b " }, { "\"\"x\"\"", "\"x\"" },
        { "\"abc", "\"abc" }, { "abc\"", "abc\"" },
        // Nothing left, or a lone quote.
        { "", "" }, { " ' \t", "" }, { "\"", "" }, { " \" ", "" }, { "\"\"", "" },
        { "\xA0"
          "x\xE9 ",
            "\xA0"
            "x\xE9" }, // bytes above 0x7F are text
    };
    for (const Case& c : cases)
        EXPECT_EQ(marvik::TrimString(c.text), c.expected) << c.text;
}

TEST(StringHelpers, StripWhitespace)
{
    struct Case {
        std::string text;
        bool keepBlanks;
        std::string expected;
    };
    // The flag protects only the blank: tab, CR and LF go in either mode.
    const Case cases[] = {
        { "a b\tc\r\nd ", true, "a bcd " },
        { "a b\tc\r\nd ", false, "abcd" },
        { "\xA0x\v", false, "\xA0x\v" }, // only blank, tab, CR and LF count
        { "", false, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(marvik::StripWhitespace(c.text, c.keepBlanks), c.expected) << c.text;
}

TEST(StringHelpers, ReplaceChar)
{
    struct Case {
        std::string text;
        char from, to;
        std::string expected;
    };
    // The s suffix keeps the NUL inside the text, which a plain literal would cut off after "a".
    const Case cases[] = {
        { "c:\\a\\b.htm", '\\', '/', "c:/a/b.htm" },
        { "aaa", 'a', 'a', "aaa" },
        { "abc", 'z', 'y', "abc" },
        { "a\0b"s, '\0', '-', "a-b" },
    };
    for (Case c : cases) {
        marvik::ReplaceChar(c.text, c.from, c.to);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(StringHelpers, ReplaceAllInString)
{
    struct Case {
        std::string text, search, replacement, expected;
    };
    // In "abab" the match at 0 uses up "aba", so only "b" is left to search. An empty search text
    // changes nothing.
    const Case cases[] = {
        { "x-y-z", "-", "--", "x--y--z" },
        // The inserted text is not searched again.
        { "aaa", "a", "aa", "aaaaaa" },
        { "abab", "aba", "X", "Xb" },
        { "abcabc", "bc", "", "aa" },
        { "abc", "", "x", "abc" },
        { "", "a", "b", "" },
        { "a", "abc", "x", "a" },
    };
    for (Case c : cases) {
        marvik::ReplaceAllInString(c.text, c.search, c.replacement);
        EXPECT_EQ(c.text, c.expected) << c.search << " -> " << c.replacement;
    }
}

TEST(StringHelpers, UrlDecode)
{
    struct Case {
        std::string text, expected;
    };
    // In "%d%41" the first "%" is followed by "d%", so it stays and the scan still reaches "%41".
    const Case cases[] = {
        { "%41", "A" },
        { "a%20b%2fc%2F", "a b/c/" },
        { "%e9%00x", "\xE9\0x"s },
        // A "%" without two hexadecimal digits stays, and decoding goes on behind it.
        { "%4", "%4" },
        { "%", "%" },
        { "50%", "50%" },
        { "%zz", "%zz" },
        { "100%done.htm", "100%done.htm" },
        { "%d%41", "%dA" },
        { "%%41", "%A" },
        // Decoded bytes are not decoded again.
        { "%2541", "%41" },
    };
    for (Case c : cases) {
        // Decoding overwrites the case, so the input is kept for the failure message.
        const std::string text = c.text;
        marvik::UrlDecode(c.text);
        EXPECT_EQ(c.text, c.expected) << text;
    }
}

TEST(StringHelpers, AsciiCaseFolding)
{
    // The characters @, [, ` and { border the letter ranges and would show a range that is one too
    // wide.
    EXPECT_EQ(marvik::LowerAscii("LocalHost\xC9\xE9@[`{"), "localhost\xC9\xE9@[`{");
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        { "LocalHost", "localhost", true },
        { "\xC9", "\xE9", false }, // code-page letters are not folded
        { "@", "`", false },
        { "abc", "ab", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(marvik::EqualsNoCase(c.a, c.b), c.equal) << c.a << " " << c.b;
    EXPECT_TRUE(marvik::EndsWithNoCase("A.HTM", ".htm"));
    // The suffix is longer than the text here, which must give false.
    EXPECT_FALSE(marvik::EndsWithNoCase("htm", ".htm"));
}

} // namespace
