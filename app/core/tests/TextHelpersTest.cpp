/*
 * Tables of inputs and expected results pin down the exact behaviour of the text helpers, above
 * all at the edges: blank texts, trailing delimiters, positions out of range and empty arguments.
 * The helpers are called directly and share no state, so the rows do not depend on each other. In
 * the table loops SCOPED_TRACE names the input of the row that fails.
 */
#include "app/core/TextHelpers.h"
#include "app/core/tests/QtPrinters.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {

// ExtractBetween uses this type too; there the delimiter holds the opening and the closing marker.
struct FieldCase {
    int n;
    QString text;
    QString delimiter;
    QString expected;
};

struct CountCase {
    QString text;
    QString delimiter;
    int expected;
};

} // namespace

TEST(TextHelpers, GetField)
{
    // Fields count from 1, and a position below 1 or past the end gives an empty text. Between
    // commas an empty field counts, so "a,,b" has b as field 3. A run of blanks parts two fields
    // only once, so "a   b" has b as field 2.
    const FieldCase cases[] = {
        { 1, "a,,b", ",", "a" },
        { 2, "a,,b", ",", "" },
        { 3, "a,,b", ",", "b" },
        { 4, "a,,b", ",", "" },
        { 2, "N3:12,30", ":", "12,30" },
        { 1, "", ",", "" },
        { 2, "", ",", "" },
        { 1, "   ", " ", "" },
        { 2, "   ", ",", "" },
        { 2, "a   b", " ", "b" },
        { 1, " a", " ", "" },
        { 2, " a", " ", "a" },
        { 2, "a, b", ",", " b" },
        { 0, "a,b", ",", "" },
        { -1, "a,b", ",", "" },
        { 2, "x\r\ny\r\nz", "\r\n", "y" },
        { 3, "x\r\ny\r\nz", "\r\n", "z" },
        { 4, "x\r\ny\r\nz", "\r\n", "" },
        { 1, "\tq", " ", "\tq" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("n=%1 text=[%2] delimiter=[%3]")
                         .arg(c.n)
                         .arg(c.text, c.delimiter)
                         .toStdString());
        EXPECT_EQ(GetField(c.n, c.text, c.delimiter), c.expected);
    }
}

TEST(TextHelpers, CountFields)
{
    QString fifteenHundred;
    for (int i = 0; i < 1500; ++i)
        fifteenHundred += QStringLiteral("x,");
    // An empty text still counts as one field. A trailing comma adds none, but a trailing line
    // break does: "a,b," gives 2 and "a\r\nb\r\n" gives 3. The count stops at 1000, which the text
    // of 1500 fields shows.
    const CountCase cases[] = {
        { "", ",", 1 },
        { "   ", ",", 1 },
        { "a,b", ",", 2 },
        { "a,b,", ",", 2 },
        { "a,,b", ",", 3 },
        { "a, b", ",", 2 },
        { "a\r\nb", "\r\n", 2 },
        { "a\r\nb\r\n", "\r\n", 3 },
        { "Man,Saf,Gro,Pre,Cop,Psy,Bas,Pha,Red,Phy", ",", 10 },
        { fifteenHundred, ",", 1000 },
    };
    for (const auto& c : cases) {
        // The text is cut to 40 characters because the longest one has 3000.
        SCOPED_TRACE(QStringLiteral("text=[%1] delimiter=[%2]")
                         .arg(c.text.left(40), c.delimiter)
                         .toStdString());
        EXPECT_EQ(CountFields(c.text, c.delimiter), c.expected);
    }
}

TEST(TextHelpers, ExtractBetween)
{
    // The first marker character opens and the second closes. Where both are the same, the bars
    // are used up in pairs: in "p|q|r|s|t" the first match is q and the second s, as r lies
    // between two pairs. A missing closing marker gives an empty text, just as "{}" does.
    const FieldCase cases[] = {
        { 1, "x}y{z", "}{", "y" },
        { 2, "a{b}c{d}e", "{}", "d" },
        { 1, "a{b}c{d}e", "{}", "b" },
        { 3, "a{b}c{d}e", "{}", "" },
        { 1, "abc", "{}", "" },
        { 1, "a{b", "{}", "" },
        { 2, "p|q|r|s|t", "||", "s" },
        { 1, "p|q|r|s|t", "||", "q" },
        { 3, "p|q|r|s|t", "||", "" },
        { 1, "", "{}", "" },
        { 0, "a{b}", "{}", "" },
        { 1, "{}", "{}", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("n=%1 text=[%2] markers=[%3]")
                         .arg(c.n)
                         .arg(c.text, c.delimiter)
                         .toStdString());
        EXPECT_EQ(ExtractBetween(c.n, c.text, c.delimiter), c.expected);
    }
}

TEST(TextHelpers, ReplaceAll)
{
    // The search runs from left to right and does not look at inserted text again: "aaa" becomes
    // "ba", and replacing a by aa in "aba" ends at "aabaa". An empty search text changes nothing,
    // and case matters.
    const struct {
        QString text, find, replacement, expected;
    } cases[] = {
        { "aXbXc", "X", "--", "a--b--c" },
        { "aaa", "aa", "b", "ba" },
        { "", "x", "y", "" },
        { "aba", "a", "aa", "aabaa" },
        { "abc", "", "z", "abc" },
        { "abc", "abc", "", "" },
        { "ABC", "b", "x", "ABC" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("[%1] [%2] [%3]").arg(c.text, c.find, c.replacement).toStdString());
        EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement), c.expected);
    }
}

TEST(TextHelpers, IsBlank)
{
    EXPECT_TRUE(IsBlank(QVariant()));
    EXPECT_TRUE(IsBlank(QVariant(QString())));
    EXPECT_TRUE(IsBlank(QString("   ")));
    EXPECT_TRUE(IsBlank(QString("")));
    EXPECT_FALSE(IsBlank(QString(" x")));
    // Blanks alone make a text blank; tabs and line breaks count as content.
    EXPECT_FALSE(IsBlank(QString("\t")));
    EXPECT_FALSE(IsBlank(QVariant(QString("\r\n"))));
}

TEST(TextHelpers, PadLeft)
{
    // The fill goes in whole until the width is reached, so the result can be longer: "7" with
    // "ab" and width 4 becomes "abab7". A longer text is not cut, and an empty fill returns the
    // text as it is.
    const struct {
        QString text, fill;
        int width;
        QString expected;
    } cases[] = {
        { "7", " ", 5, "    7" },
        { "abcdef", " ", 5, "abcdef" },
        { "abcde", " ", 5, "abcde" },
        { "7", "ab", 4, "abab7" },
        { "7", "", 5, "7" },
        { "", "0", 3, "000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("[%1] [%2] %3").arg(c.text, c.fill).arg(c.width).toStdString());
        EXPECT_EQ(PadLeft(c.text, c.fill, c.width), c.expected);
    }
}

TEST(TextHelpers, TrimBlanksKeepsTabs)
{
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    // Trimming follows the same rule as IsBlank: a tab is content.
    EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
}
