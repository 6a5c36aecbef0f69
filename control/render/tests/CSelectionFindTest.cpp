#include "control/render/CDisplayList.h"
#include "control/render/CTextSearcher.h"
#include "control/render/tests/SelectionTesting.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace marvik::testing {
namespace {

std::string PageText(SelectionPage& page)
{
    CDocumentStore& document = page.recording.GetDocument();
    return document.GetTextRange(0, document.GetTextLength());
}

// Words of four letters and a blank, to the given number of characters.
std::string Filler(int characters)
{
    std::string text;
    for (int i = 0; static_cast<int>(text.size()) < characters; ++i)
        text += std::string(4, static_cast<char>('a' + i % 7)) + " ";
    text.resize(characters);
    return text;
}

// Finds from the top of the view (or after a selection), forward or backward: the offset returned
// and the range selected.
struct FindCase {
    const char* name;
    std::string html;
    std::string text;
    bool matchCase;
    bool backwards;
    int found; // -1: none
    int start;
    int end;
};

const std::string Long512 = std::string(512, 'q');
const std::string Dropped = "<body>" + std::string(69, 'x') + " hello world and more";
// "needle" at 1020 - 1025: the first piece of 1024 characters holds only "need".
const std::string AcrossPieces = "<body>" + Filler(1020) + "needle and more";
// Two matches; backward from the bottom of the view finds the later one.
const std::string Twice = "<body>" + Filler(300) + "needle " + Filler(300) + "needle end";

const FindCase findCases[] = {
    { "cutTo512", "<body>" + Long512 + " tail", Long512 + std::string(88, 'z'), true, false, 0, 0,
        511 },
    { "acrossPieces", AcrossPieces, "needle", true, false, 1020, 1020, 1025 },
    { "backward", Twice, "needle", true, true, 607, 607, 612 },
    { "forward", Twice, "needle", true, false, 300, 300, 305 },
    { "blankAtTheWrap", Dropped, " world", true, false, 76, 76, 80 },
    // Backward from the bottom the last blank is the dropped one: a match of nothing laid out.
    { "onlyADroppedBlank", "<body>" + std::string(69, 'x') + " hello world", " ", true, true, -1, 0,
        0 },
    { "foldsAccents", "<body>un caf\xE9 noir", "CAF\xC9", false, false, 3, 3, 6 },
    { "matchCaseKeepsAccents", "<body>un caf\xE9 noir", "caf\xC9", true, false, -1, 0, 0 },
    { "foldsSpecialCapitals",
        "<body>le \x9C"
        "uvre \xFF",
        "\x8C"
        "UVRE \x9F",
        false, false, 3, 3, 9 },
    { "empty", "<body>anything", "", false, false, -1, 0, 0 },
    { "absent", "<body>anything", "nothing", false, false, -1, 0, 0 },
};

class FindTable : public ::testing::TestWithParam<FindCase> { };

TEST_P(FindTable, MatchAndRange)
{
    const FindCase& c = GetParam();
    SelectionPage page(c.html);
    CSelection& s = page.selection;
    EXPECT_EQ(s.Find(c.text, c.matchCase, c.backwards), c.found) << page.list;
    if (c.found < 0) {
        EXPECT_EQ(s.GetState(), CSelection::None);
        return;
    }
    EXPECT_EQ(s.GetState(), CSelection::Selected);
    EXPECT_TRUE(s.WasFound());
    EXPECT_EQ(s.GetStart().textOffset, c.start);
    EXPECT_EQ(s.GetEnd().textOffset, c.end);
    EXPECT_EQ(page.host.selectionChanges.back(),
        std::to_string(page.page->GetHandle()) + " 3 " + std::to_string(c.start) + " "
            + std::to_string(c.end - c.start + 1));
}

INSTANTIATE_TEST_SUITE_P(Selection, FindTable, ::testing::ValuesIn(findCases),
    [](const auto& info) { return std::string(info.param.name); });

// A selection that equals the search text, or one made by a find, is searched past; any other
// starts again at the top of the view. Past the last match nothing is found.
TEST(SelectionFind, ContinuesAfterTheSelectedTextAndRestartsAfterAnother)
{
    SelectionPage page("<body>cat dog cat dog CAT");
    CSelection& s = page.selection;
    ASSERT_TRUE(s.SetRange(CSelection::Selected, 0, 2));
    EXPECT_FALSE(s.WasFound());
    EXPECT_EQ(s.Find("cat", true, false), 8);
    ASSERT_TRUE(s.SetRange(CSelection::Selected, 4, 6));
    EXPECT_EQ(s.Find("cat", true, false), 0);
    // The selection "cat" equals "Cat" by the same rule as the search.
    ASSERT_TRUE(s.SetRange(CSelection::Selected, 8, 10));
    EXPECT_EQ(s.Find("Cat", false, false), 16);
    EXPECT_EQ(s.Find("cat", true, false), -1);
    EXPECT_EQ(s.GetStart().textOffset, 16);
    // Backward from a found match.
    s.Clear();
    ASSERT_EQ(s.Find("cat", false, false), 0);
    EXPECT_EQ(s.Find("cat", false, false), 8);
    EXPECT_EQ(s.Find("cat", false, true), 0);
    EXPECT_EQ(s.Find("cat", false, true), -1);
}

// Find starts at the first item at or below the scroll position, and backward at the last one
// that ends inside the view.
TEST(SelectionFind, StartsFromTheView)
{
    std::string html = "<body>";
    for (int i = 0; i < 200; ++i)
        html += "<p>mark " + std::to_string(i);
    SelectionPage page(html);
    const std::string text = PageText(page);
    page.recording.SetScrollPosition({ 0, 1000 });
    const int forward = page.selection.Find("mark", true, false);
    EXPECT_GE(page.selection.GetRangeRect().top, 1000);
    const int before = static_cast<int>(text.rfind("mark", forward - 1));
    EXPECT_LT(page.selection.PointFromTextPos(before).y, 1000);
    page.selection.Clear();
    page.recording.SetScrollPosition({ 0, 1000 });
    const int backward = page.selection.Find("mark", true, true);
    EXPECT_GT(backward, forward) << page.list;
    EXPECT_LE(page.selection.GetRangeRect().bottom, 1000 + 480);
    const int after = static_cast<int>(text.find("mark", backward + 1));
    EXPECT_GT(page.selection.PointFromTextPos(after).y + 16, 1000 + 480);
}

// A match in text that no display item shows is no match.
TEST(SelectionFind, AMatchWithoutItemsIsNone)
{
    SelectionPage page("<body>shown here<p>never laid out");
    page.recording.GetDisplayList()->RemoveFrom(2);
    EXPECT_EQ(page.selection.Find("laid", true, false), -1);
    EXPECT_EQ(page.selection.Find("shown", true, false), 0);
}

// The searcher against std::string_view::find and rfind on random texts of a small alphabet,
// where partial matches overlap often.
TEST(SelectionFind, SearcherAgreesWithPlainFind)
{
    std::mt19937 random(1024);
    const auto text = [&](int length) {
        std::string t;
        for (int i = 0; i < length; ++i)
            t += static_cast<char>('a' + random() % 3);
        return t;
    };
    for (int n = 0; n < 2000; ++n) {
        const std::string haystack = text(static_cast<int>(random() % 60));
        const std::string needle = text(1 + static_cast<int>(random() % 5));
        const CTextSearcher searcher(needle);
        ASSERT_EQ(searcher.FindFirst(haystack), std::string_view(haystack).find(needle))
            << needle << " in " << haystack;
        ASSERT_EQ(searcher.FindLast(haystack), std::string_view(haystack).rfind(needle))
            << needle << " in " << haystack;
    }
    EXPECT_EQ(CTextSearcher("").FindFirst("abc"), CTextSearcher::npos);
}

} // namespace
} // namespace marvik::testing
