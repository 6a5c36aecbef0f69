#include "control/render/CDisplayList.h"
#include "control/render/CFontCache.h"
#include "control/render/CHtmlFont.h"
#include "control/render/PrefixSearch.h"
#include "control/render/tests/SelectionTesting.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace marvik::testing {
namespace {

using platform::base::Rect;
using platform::win::Point;

// Item 1: offsets 0 - 71 at 10,10 - 586,26; item 2: 72 - 112 at 10,26 - 338,42; item 3 "second".
constexpr const char* Wrapped = "<body>first paragraph of words that goes on and on and on past "
                                "the end of the first line of the view so it wraps around<p>second";

TEST(SelectionRange, SetRangeResolvesBothEndsAndTellsTheHook)
{
    SelectionPage page(Wrapped);
    CSelection& s = page.selection;
    EXPECT_TRUE(s.SetRange(CSelection::Selected, 6, 80));
    EXPECT_EQ(s.GetState(), CSelection::Selected);
    const TextPos start { 1, 6, 48, 6, 8 };
    const TextPos end { 2, 8, 72, 80, 8 };
    EXPECT_EQ(s.GetStart(), start);
    EXPECT_EQ(s.GetStart().textOffset, 6);
    EXPECT_EQ(s.GetEnd(), end);
    EXPECT_EQ(s.GetEnd().textOffset, 80);
    EXPECT_EQ(page.host.selectionChanges, (Lines { page.Notice(3, 6, 75) }));
    // A range where there was none is painted: from the start's pixel offset in its item to the
    // end's in its item.
    EXPECT_EQ(page.view.calls, (Lines { "invalidate 58,10,586,26", "invalidate 10,26,82,42" }));
    // What painting reads.
    EXPECT_EQ(page.view.state.state, SelectionState::Selected);
    EXPECT_EQ(page.view.state.anchor, start);
    EXPECT_EQ(page.view.state.end, end);

    s.Clear();
    EXPECT_EQ(s.GetState(), CSelection::None);
    EXPECT_EQ(page.host.selectionChanges.back(), page.Notice(0, 0, 0));
    EXPECT_EQ(page.view.state.state, SelectionState::None);
}

TEST(SelectionRange, OffsetsInNoItemEndInStateZero)
{
    SelectionPage page(Wrapped);
    CSelection& s = page.selection;
    EXPECT_FALSE(s.SetRange(CSelection::Selected, 5000, 6000));
    EXPECT_EQ(s.GetState(), CSelection::None);
    EXPECT_FALSE(s.SetRange(CSelection::Selected, 0, 5000));
    EXPECT_EQ(s.GetState(), CSelection::None);
    EXPECT_EQ(page.host.selectionChanges, (Lines(2, page.Notice(0, 0, 0))));
    EXPECT_EQ(page.view.calls, Lines {});
}

// The line of 75 characters ends at the right edge, so the blank after "hello" (offset 75) is
// dropped where the line wraps: no item holds it. Validate tries start + 1 and end - 1 once.
const std::string Dropped = "<body>" + std::string(69, 'x') + " hello world and more";

TEST(SelectionRange, ValidateRetriesOnceInward)
{
    SelectionPage page(Dropped);
    CSelection& s = page.selection;
    TextPos blank;
    blank.textOffset = 75;
    ASSERT_FALSE(s.ResolveTextPos(blank, true)) << page.list;

    EXPECT_TRUE(s.SetRange(CSelection::Selected, 75, 80));
    EXPECT_EQ(s.GetStart().textOffset, 76);
    EXPECT_EQ(s.GetStart().item, 2);
    EXPECT_EQ(s.GetStart().x, 0);
    EXPECT_TRUE(s.SetRange(CSelection::Selected, 70, 75));
    EXPECT_EQ(s.GetEnd().textOffset, 74);
    EXPECT_EQ(s.GetEnd().x, 600);
    // The blank alone: both ends move inward past each other.
    EXPECT_FALSE(s.SetRange(CSelection::Selected, 75, 75));
    EXPECT_EQ(s.GetState(), CSelection::None);
}

// What each change of range repaints, in view coordinates: two ranges side by side whole, the
// parts between the starts and between the ends of overlapping ones, nothing for equal ones, the
// old range alone when none is left; the view scrolled by 5 moves them up.
struct RepaintCase {
    const char* name;
    int firstStart;
    int firstEnd;
    int secondStart; // -1: Clear
    int secondEnd;
    int scrollY;
    Lines calls;
};

const RepaintCase repaintCases[] = {
    { "disjoint", 0, 4, 10, 14, 0,
        { "invalidate 10,10,50,26", "invalidate 90,10,130,26", "update" } },
    { "overlapping", 0, 9, 4, 14, 0,
        { "invalidate 10,10,42,26", "invalidate 90,10,130,26", "update" } },
    { "equal", 4, 14, 4, 14, 0, { "update" } },
    { "endToTheNextLine", 60, 75, 60, 80, 0, { "invalidate 42,26,82,42", "update" } },
    { "endAcrossTheLine", 60, 70, 60, 75, 0,
        { "invalidate 578,10,586,26", "invalidate 10,26,42,42", "update" } },
    { "onlyTheOld", 0, 4, -1, -1, 0, { "invalidate 10,10,50,26" } },
    { "scrolled", 0, 4, -1, -1, 5, { "invalidate 10,5,50,21" } },
};

class RepaintTable : public ::testing::TestWithParam<RepaintCase> { };

TEST_P(RepaintTable, InvalidatedRectangles)
{
    const RepaintCase& c = GetParam();
    SelectionPage page(Wrapped);
    page.recording.SetScrollPosition({ 0, c.scrollY });
    CSelection& s = page.selection;
    ASSERT_TRUE(s.SetRange(CSelection::Selected, c.firstStart, c.firstEnd));
    page.view.calls.clear();
    page.host.selectionChanges.clear();
    if (c.secondStart < 0)
        s.Clear();
    else
        ASSERT_TRUE(s.SetRange(CSelection::Selected, c.secondStart, c.secondEnd));
    EXPECT_EQ(page.view.calls, c.calls);
    EXPECT_EQ(page.host.selectionChanges.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Selection, RepaintTable, ::testing::ValuesIn(repaintCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelectionRange, RangeRectAndPointsOfOffsets)
{
    SelectionPage page(Wrapped);
    CSelection& s = page.selection;
    EXPECT_EQ(s.GetRangeRect(), Rect {});
    s.SetRange(CSelection::Selected, 6, 80);
    EXPECT_EQ(s.GetRangeRect(), (Rect { 10, 10, 586, 42 }));
    s.SetRange(CSelection::Selected, 75, 80);
    EXPECT_EQ(s.GetRangeRect(), (Rect { 10, 26, 338, 42 }));

    EXPECT_EQ(s.PointFromTextPos(6), (Point { 58, 10 }));
    EXPECT_EQ(s.PointFromTextPos(80), (Point { 74, 26 }));
    EXPECT_EQ(s.PointFromTextPos(5000), (Point { -1, -1 }));
}

// The text offset under the hit point; between items, the last one before the point. A point on
// a character's left edge counts for the character before it (its prefix reaches the point).
TEST(SelectionRange, TextOffsetFromPoint)
{
    SelectionPage page(Wrapped);
    struct Case {
        int x;
        int y;
        int offset;
    };
    const Case cases[] = {
        { 60, 15, 6 }, // inside item 1
        { 58, 15, 5 }, // on the left edge of its character 6
        { 5, 15, 0 }, // left of the first item, on its line
        { 600, 15, 71 }, // right of the first line
        { 5, 30, 71 }, // left of the second line
        { 20, 30, 73 }, { 400, 30, 112 }, // right of the second line
        { 300, 300, 118 }, // below everything: the last character
    };
    for (const Case& c : cases) {
        page.selection.HitTest(c.x, c.y);
        EXPECT_EQ(page.selection.TextOffsetFromPoint(), c.offset) << c.x << "," << c.y;
    }
}

TEST(SelectionRange, ScrollIntoViewVerticallyAndHorizontally)
{
    std::string tall = "<body>";
    for (int i = 0; i < 60; ++i)
        tall += "<p>line " + std::to_string(i);
    SelectionPage page(tall);
    CSelection& s = page.selection;
    // In view: nothing moves.
    ASSERT_TRUE(s.SetRange(CSelection::Selected, 0, 3));
    page.view.calls.clear();
    s.ScrollIntoView();
    EXPECT_EQ(page.view.calls, Lines {});
    // "line 50" lies below the view.
    const std::string text = page.recording.GetDocument().GetTextRange(
        0, page.recording.GetDocument().GetTextLength());
    const int line50 = static_cast<int>(text.find("line 50"));
    ASSERT_TRUE(s.SetRange(CSelection::Selected, line50, line50 + 6));
    const int top = s.GetRangeRect().top;
    page.view.calls.clear();
    s.ScrollIntoView();
    EXPECT_EQ(page.view.calls, (Lines { "scroll v 4 " + std::to_string(top) }));

    // A preformatted line of 120 characters 7 wide: characters 100 - 105 lie right of the view
    // and the view scrolls to their left; characters 0 - 2 then bring it back to 0.
    SelectionPage wide("<pre>" + std::string(120, 'w') + "</pre>");
    CSelection& w = wide.selection;
    ASSERT_TRUE(w.SetRange(CSelection::Selected, 100, 105));
    wide.view.calls.clear();
    w.ScrollIntoView();
    EXPECT_EQ(wide.view.calls, (Lines { "scroll h 4 710" }));
    ASSERT_TRUE(w.SetRange(CSelection::Selected, 0, 2));
    wide.view.calls.clear();
    w.ScrollIntoView();
    EXPECT_EQ(wide.view.calls, (Lines { "scroll h 4 0" }));
}

// The three extractions of the store over a range from "two" across a paragraph break into the
// first cell of a table.
TEST(SelectionRange, SelectedTextInItsThreeModes)
{
    SelectionPage page("<body>one two <br>three<table><tr><td>cell a<td>cell b</table>end");
    CSelection& s = page.selection;
    EXPECT_EQ(s.GetSelectedText(CSelection::PlainText), "");
    const std::string all = page.recording.GetDocument().GetTextRange(
        0, page.recording.GetDocument().GetTextLength());
    const int from = static_cast<int>(all.find("two"));
    const int to = static_cast<int>(all.find("cell a")) + 5;
    ASSERT_TRUE(s.SetRange(CSelection::Selected, from, to)) << page.list;
    EXPECT_EQ(s.GetSelectedText(CSelection::PlainText), "two threecell a");
    EXPECT_EQ(s.GetSelectedText(CSelection::TextWithBreaks), "two\nthreecell a");
    EXPECT_EQ(s.GetSelectedText(CSelection::TextForCopy), "two \r\nthree\r\n\r\n\r\ncell a");
}

// CharFromPoint's binary search finds what measuring every prefix finds: offsets, pixel offsets
// and character widths, over random runs in DejaVu Sans laid out through a window's measuring
// context, proportional words and preformatted lines with tabs alike.
TEST(SelectionCharFromPoint, BinarySearchAgreesWithTheWalkOverEveryPrefix)
{
    std::mt19937 random(71);
    const auto word = [&] {
        std::string w;
        const int length = 1 + static_cast<int>(random() % 9);
        for (int i = 0; i < length; ++i) {
            const int pick = static_cast<int>(random() % 30);
            w += pick < 26 ? static_cast<char>('a' + pick) : "WiM\xE9"[pick - 26];
        }
        return w;
    };
    std::string html = "<body>";
    for (int p = 0; p < 6; ++p) {
        html += "<p>";
        for (int i = 0; i < 25; ++i)
            html += word() + " ";
        html += "<pre>";
        for (int i = 0; i < 12; ++i)
            html += word() + (random() % 3 == 0 ? "\t" : " ");
        html += "\n</pre>";
    }

    platform::win::Window window;
    LayoutPageOwner owner(NewLayoutFonts(u"DejaVu Sans", 11, true));
    PagePtr page = LoadInlinePage(owner, html);
    FixedLayoutHost host;
    host.page = page.get();
    host.makeDc = [&] { return window.measuringDc(); };
    PagePass(host);
    RecordingSelectionView view(*page);
    CSelection selection(host, view);

    const CDisplayList& list = *page->GetDisplayList();
    CDocumentStore& document = page->GetDocument();
    int runs = 0;
    int tabbedRuns = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDisplayItem& item = *list.GetAt(i);
        if (item.textLength <= 1)
            continue;
        const CHtmlElement& element = *document.GetAt(item.element);
        const std::string run
            = document.GetTextRange(element.mainOffset + item.textStart, item.textLength);
        const bool tabbed = element.fontClass == FontPreformatted;
        ++runs;
        tabbedRuns += tabbed && run.find('\t') != std::string::npos;
        std::unique_ptr<platform::win::Dc> dc = window.measuringDc();
        dc->selectFont(owner.Fonts().GetFont(element.fontClass)->font);
        const auto width = [&](int k) {
            const std::string_view prefix = std::string_view(run).substr(0, k);
            return tabbed ? dc->tabbedTextExtent(prefix).cx : dc->textExtent(prefix).cx;
        };
        for (int n = 0; n < 8; ++n) {
            const int x = item.rect.left - 4 + static_cast<int>(random() % (item.rect.width() + 8));
            TextPos pos;
            pos.item = i;
            selection.CharFromPoint(pos, { x, item.rect.top });
            const int length = static_cast<int>(run.size());
            const int walked = FirstPrefixReachingByWalk(length, x - item.rect.left, width);
            const int offset = std::clamp(walked - 1, 0, length - 1);
            ASSERT_EQ(pos.offset, offset) << run << " at " << x;
            ASSERT_EQ(pos.x, width(offset));
            ASSERT_EQ(pos.charWidth, width(offset + 1) - width(offset));
            ASSERT_EQ(pos.textOffset, element.mainOffset + item.textStart + offset);
        }
    }
    EXPECT_GT(runs, 20);
    EXPECT_GT(tabbedRuns, 2);
}

} // namespace
} // namespace marvik::testing
