// Pages made from inline HTML through the page's own load and laid out by real passes with
// FakeDc: FontNormal at -16, so the unit is 16, every character of body text 8 wide with a
// descent of 4 (preformatted text 7 wide, descent 3), in a frame of 620 x 480 with margins of 10,
// whose lines run from 10 to 610. Each row is a page and the display list a page pass makes of it.
#include "control/render/tests/FlowLayoutTesting.h"

#include "control/render/CDisplayList.h"
#include "control/render/CFlowLayout.h"
#include "control/render/LayoutNumbers.h"
#include "control/render/tests/DisplayListDump.h"
#include "platform/win/testing/FakeDc.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace marvik;
using namespace marvik::testing;

namespace {

struct DumpCase {
    std::string html;
    const char* dump;
    const char* file = "page.htm";
};

std::string Words(char letter, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(9, static_cast<char>(letter + i)) + " ";
    return text;
}

} // namespace

TEST(FlowLayout, PagePassesLayPagesOutAsTheirDumpsSay)
{
    const DumpCase cases[] = {
        // Item 0 is the first element, at the start of the first line; the closing element, the
        // last index, is left to the next pass.
        { "Hello world", R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,98,26 0+11 "Hello world"
)" },
        // Words wrap at blanks: the blank before the wrap stays on its line, the word that does
        // not fit starts the next.
        { Words('a', 8), R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,570,26 0+70 "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg "
2 e0/0 10,26,90,42 70+10 "hhhhhhhhh "
)" },
        // A word longer than the line stays alone on its line, past the right edge; it never
        // wraps before the first box of a line. The blank the next line breaks at is dropped.
        { "short " + std::string(80, 'x') + " after", R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,58,26 0+6 "short "
2 e0/0 10,26,650,42 6+80 "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
3 e0/0 10,42,50,58 87+5 "after"
)" },
        // Two paragraph breaks give one empty line; a BR on an empty line one.
        { "a</p></p>b", R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,18,26 0+1 "a"
2 e2/0 10,42,18,58 0+1 "b"
)" },
        { "x<br><br>y", R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,18,26 0+1 "x"
2 e4/0 10,42,18,58 0+1 "y"
)" },
        // A heading ends in a paragraph break; the heading's font sets its line's height.
        { "<h2>Head</h2>text", R"(0 e0/0 10,0,10,0 0+0
1 e1/0 10,10,46,29 0+4 "Head"
2 e2/0 10,45,42,61 0+4 "text"
)" },
        // Preformatted lines (here a plain text page, whose bytes stand as they came) measure
        // alike whether they end in "\r\n" or "\n"; tabs go to every eighth character width (56)
        // from the line's start; an empty line keeps the height of a blank.
        { "ab\r\ncd\r\n\r\na\tb\tc", R"(0 e0/0 10,0,10,0 0+0
1 e1/0 10,10,24,25 0+2 "ab"
2 e1/0 10,25,24,40 4+2 "cd"
3 e1/0 10,40,10,55 8+0
4 e1/0 10,55,129,70 10+5 "a\x09b\x09c"
)",
            "page.txt" },
        { "ab\ncd\n\na\tb\tc", R"(0 e0/0 10,0,10,0 0+0
1 e1/0 10,10,24,25 0+2 "ab"
2 e1/0 10,25,24,40 3+2 "cd"
3 e1/0 10,40,10,55 6+0
4 e1/0 10,55,129,70 7+5 "a\x09b\x09c"
)",
            "page.txt" },
        // In HTML, the line end before </pre> leaves one more, empty line.
        { "<pre>ab\ncd\n</pre>", R"(0 e0/0 10,0,10,0 0+0
1 e1/0 10,10,24,25 0+2 "ab"
2 e1/0 10,25,24,40 3+2 "cd"
3 e1/0 10,40,10,55 6+0
)" },
        // A no-wrap run that does not fit moves to the next line whole when something precedes
        // it; the rest goes on after it.
        { Words('a', 6) + "<nobr>ggggggggg hhhhhhhhh</nobr> iii", R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,490,26 0+60 "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff "
2 e1/0 10,26,162,42 0+19 "ggggggggg hhhhhhhhh"
3 e2/0 162,26,194,42 0+4 " iii"
)" },
        // ... and stays on its line, past the edge, when nothing precedes it but its own bullet.
        { "<ul><nobr><li>" + Words('a', 8) + "</nobr></ul>", R"(0 e0/0 10,0,10,0 0+0
1 e3/0 26,10,42,26 0+0
2 e3/0 42,10,682,26 0+80 "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg hhhhhhhhh "
)" },
        // Rules: WIDTH 50% on a line from 10 to 610 ends at 310; SIZE 1 gives a unit (16), SIZE 20
        // gives 22; a rule is centred unless aligned, and a centred line whose items end at 310
        // moves right by 150.
        { "<hr width=50% align=left><hr size=1><hr size=20><hr width=50%>", R"(0 e0/0 10,0,10,0 0+0
1 e1/12 10,10,310,26 0+0
2 e3/12 10,26,610,42 0+0
3 e5/12 10,42,610,64 0+0
4 e7/12 160,64,460,80 0+0
)" },
        // Centred and right-aligned lines; a line wider than its room stays at the left edge.
        { "<center>centre</center><p align=right>right</p><p align=right>" + std::string(80, 'w'),
            R"(0 e0/0 10,0,10,0 0+0
1 e1/7 286,10,334,26 0+6 "centre"
2 e3/0 570,26,610,42 0+5 "right"
3 e5/0 10,58,650,74 0+80 "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"
)" },
        // List markers: a bullet a unit left of the item's indent (2 units a level); a number of
        // four thirds of a unit (21) or wider starts that far left and moves the text after it,
        // a narrower one (a smaller font) ends where the text starts.
        { "<ul><li>one<ul><li>two</ul></ul><ol start=9><li>a<li>b</ol>", R"(0 e0/0 10,0,10,0 0+0
1 e2/0 26,10,42,26 0+0
2 e2/0 42,10,66,26 0+3 "one"
3 e4/0 58,26,74,42 0+0
4 e4/0 74,26,98,42 0+3 "two"
5 e8/0 21,58,53,74 0+4 " 9. "
6 e9/0 53,58,61,74 0+1 "a"
7 e10/0 21,74,61,90 0+5 " 10. "
8 e11/0 61,74,69,90 0+1 "b"
)" },
        { "<font size=1><ol><li>a</ol></font>", R"(0 e0/0 10,0,10,0 0+0
1 e4/0 22,10,42,21 0+4 " 1. "
2 e5/0 42,10,47,21 0+1 "a"
)" },
        // Fonts of a line share a baseline; a subscript drops a quarter of its font's height, a
        // superscript rises half of it.
        { "a<sub>2</sub>b<sup>3</sup><font size=7>A</font>", R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,22,18,38 0+1 "a"
2 e2/0 18,28,24,40 0+1 "2"
3 e3/0 24,22,32,38 0+1 "b"
4 e5/0 32,19,38,31 0+1 "3"
5 e8/0 38,10,53,41 0+1 "A"
)" },
        // A text of one blank is measured in the font of the run before it (15 wide here, not 8).
        { "<font size=7>A</font> <font size=1>b</font>", R"(0 e0/0 10,0,10,0 0+0
1 e2/0 10,10,25,41 0+1 "A"
2 e3/0 25,10,40,41 0+1 " "
3 e5/0 40,25,45,36 0+1 "b"
)" },
        // A page break without text is a zero-size item where it stands.
        { "<qvprinter pagebreak><p>x", R"(0 e0/0 10,0,10,0 0+0
1 e1/1 10,10,10,10 0+0
2 e2/0 10,10,18,26 0+1 "x"
)" },
        // A table without ALIGN floats at the side of its paragraph, its cells placed after its
        // item, and what follows starts below it.
        { "<table><tr><td>cell</table>after", R"(0 e0/0 10,0,10,0 0+0
1 e1/14 10,10,48,32 0+0
2 e3/18 12,12,46,30 0+0
3 e4/0 13,11,13,11 0+0
4 e4/0 13,12,45,28 0+4 "cell"
5 e6/0 10,32,50,48 0+5 "after"
)" },
    };
    for (const DumpCase& row : cases)
        EXPECT_EQ(PagePassOf(row.html, row.file), row.dump) << row.html;
}

// Passes over a range into a list of their own, from 10 to 610 (width 620, margin 10): their items,
// content width and bounding rectangle. "<p>Hello world </p>after" is elements 1 "Hello world "
// and 2 "after".
TEST(FlowLayout, RangePassesLayTheirElementsOut)
{
    struct RangeCase {
        std::string html;
        int first, last;
        bool noWrap;
        int passKind;
        const char* dump;
    };
    const std::string hello = "<p>Hello world </p>after";
    const RangeCase cases[] = {
        // The blank that ends the range is not measured outside a page or print pass.
        { hello, 1, 1, false, CFlowLayout::PassMeasure, R"(0 e1/0 10,0,10,0 0+0
1 e1/0 10,10,98,26 0+11 "Hello world"
width 108, bounds 0,0,98,26
)" },
        { hello, 1, 1, false, CFlowLayout::PassCell, R"(0 e1/0 10,0,10,0 0+0
1 e1/0 10,10,98,26 0+11 "Hello world"
width 108, bounds 0,0,98,26
)" },
        { hello, 1, 1, false, CFlowLayout::PassPage, R"(0 e1/0 10,0,10,0 0+0
1 e1/0 10,10,106,26 0+12 "Hello world "
width 116, bounds 0,0,106,26
)" },
        // Text after it in the range makes it a place to break.
        { hello, 1, 2, false, CFlowLayout::PassMeasure, R"(0 e1/0 10,0,10,0 0+0
1 e1/0 10,10,106,26 0+12 "Hello world "
2 e2/0 10,42,50,58 0+5 "after"
width 116, bounds 0,0,106,58
)" },
        // A range that ends where it starts holds item 0 only; one that ends before, nothing. The
        // end is capped at the last element.
        { hello, 2, 1, false, CFlowLayout::PassMeasure, R"(0 e2/0 10,0,10,0 0+0
width 10, bounds 0,0,1,10
)" },
        { hello, 2, 0, false, CFlowLayout::PassMeasure, R"(width 10, bounds 0,0,1,10
)" },
        { hello, 2, 99, false, CFlowLayout::PassMeasure, R"(0 e2/0 10,0,10,0 0+0
1 e2/0 10,10,50,26 0+5 "after"
width 60, bounds 0,0,50,26
)" },
        // Without wrapping a paragraph takes one line, its content width the widest it can be
        // (the blank at its end, the last text of the range, left out); a rule is a pixel wide in
        // a measuring pass (and centred, as rules are by default).
        { Words('a', 8) + "<hr>", 0, 1, true, CFlowLayout::PassMeasure, R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,642,26 0+79 "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg hhhhhhhhh"
2 e1/12 309,26,310,42 0+0
width 652, bounds 0,0,642,42
)" },
    };
    for (const RangeCase& row : cases) {
        LayoutPageOwner owner;
        PagePtr page = LoadInlinePage(owner, row.html);
        FixedLayoutHost host;
        host.page = page.get();
        platform::win::FakeDc dc;
        CDisplayList list;
        CFlowLayout layout;
        layout.BeginRange(host, dc, list, row.first, row.last, 620, 10, row.noWrap, row.passKind);
        const platform::base::Rect bounds = layout.Layout();
        EXPECT_EQ(DumpDisplayList(list, page->GetDocument()) + "width "
                + std::to_string(layout.GetContentWidth()) + ", bounds "
                + std::to_string(bounds.left) + "," + std::to_string(bounds.top) + ","
                + std::to_string(bounds.right) + "," + std::to_string(bounds.bottom) + "\n",
            row.dump)
            << row.html << " " << row.first << ".." << row.last;
    }
}

// What a page pass repaints, from the lists before and after it. Each list item is "element
// left,top,right,bottom start+length"; item 0 is never compared.
TEST(FlowLayout, TheChangedRectangleCoversWhatMoved)
{
    struct Item {
        int element;
        platform::base::Rect rect;
        int start = 0, length = 0;
    };
    const std::vector<Item> before = {
        { 0, { 10, 0, 10, 0 } },
        { 1, { 10, 10, 98, 26 }, 0, 11 },
        { 2, { 10, 26, 50, 42 }, 0, 5 },
        { 3, { 10, 42, 310, 58 } },
    };
    const auto changed = [](std::vector<Item> items) { return items; };
    struct ChangeCase {
        const char* what;
        std::vector<Item> after;
        platform::base::Rect rect;
    };
    const ChangeCase cases[] = {
        { "identical", before, {} },
        { "item 0 alone differs",
            changed({ { 5, { 0, 0, 0, 0 } }, before[1], before[2], before[3] }), {} },
        { "one item moved",
            changed({ before[0], before[1], { 2, { 20, 26, 60, 42 }, 0, 5 }, before[3] }),
            { 10, 26, 60, 42 } },
        { "a text length changed",
            changed({ before[0], { 1, { 10, 10, 98, 26 }, 0, 10 }, before[2], before[3] }),
            { 10, 10, 98, 26 } },
        { "another element in the same place",
            changed({ before[0], before[1], before[2], { 4, { 10, 42, 310, 58 } } }),
            { 10, 42, 310, 58 } },
        { "the new list longer",
            changed({ before[0], before[1], before[2], before[3], { 4, { 10, 58, 90, 74 }, 0, 3 },
                { 5, { 10, 74, 20, 90 }, 0, 1 } }),
            { 10, 58, 90, 90 } },
        { "the new list shorter", changed({ before[0], before[1] }), { 10, 26, 310, 58 } },
    };
    const auto list = [](const std::vector<Item>& items) {
        auto made = std::make_unique<CDisplayList>();
        for (const Item& item : items) {
            auto added = std::make_unique<CDisplayItem>();
            added->element = item.element;
            added->rect = item.rect;
            added->textStart = item.start;
            added->textLength = item.length;
            made->Add(std::move(added));
        }
        return made;
    };
    for (const ChangeCase& row : cases)
        EXPECT_EQ(CFlowLayout::GetChangedRect(*list(before), *list(row.after)), row.rect)
            << row.what;
}

namespace {

// An item that counts its deletion, to see which list a pass deleted.
class CountedItem : public CDisplayItem {
public:
    explicit CountedItem(int& deleted)
        : m_deleted(deleted)
    {
    }
    ~CountedItem() override { ++m_deleted; }

private:
    int& m_deleted;
};

} // namespace

// A page pass replaces the page's list and deletes the one before; it marks the page laid out
// completely once the page's load has ended, and never for a page still loading. A print pass
// (pass kind 0 into a list of its own) measures as a page pass but leaves the page as it is.
TEST(FlowLayout, APagePassReplacesTheListAndMarksADonePage)
{
    LayoutPageOwner owner;
    PagePtr page = LoadInlinePage(owner, "<p>Hello world</p>");
    ASSERT_EQ(page->GetState(), StateDone);
    FixedLayoutHost host;
    host.page = page.get();
    platform::win::FakeDc dc;

    int deleted = 0;
    CDisplayList* before = page->GetDisplayList();
    before->Add(std::make_unique<CountedItem>(deleted));
    CDisplayList print;
    CFlowLayout printPass;
    printPass.BeginRange(host, dc, print, 0, 99, 620, 0, false, CFlowLayout::PassPage);
    // Margin 0, and the paragraph's end adds an empty line.
    EXPECT_EQ(printPass.Layout(), (platform::base::Rect { 0, 0, 88, 32 }));
    EXPECT_EQ(page->GetDisplayList(), before) << "a print pass leaves the page's list";
    EXPECT_FALSE(page->IsDocumentComplete());
    EXPECT_FALSE(page->IsLaidOutCompletely());

    page->SetState(StateLoading);
    CFlowLayout loading;
    loading.Begin(host, dc);
    // Against a list of one item, everything from index 1 changed.
    EXPECT_EQ(loading.Layout(), (platform::base::Rect { 10, 10, 98, 26 }));
    EXPECT_EQ(deleted, 1) << "the list before the pass is gone";
    EXPECT_NE(page->GetDisplayList(), nullptr);
    EXPECT_EQ(page->GetDisplayList()->GetCount(), 2);
    EXPECT_FALSE(page->IsDocumentComplete()) << "the page is still loading";
    EXPECT_FALSE(page->IsLaidOutCompletely());

    // A load that ends while a pass runs may have added elements the pass did not see.
    CFlowLayout overtaken;
    overtaken.Begin(host, dc);
    page->SetState(StateDone);
    overtaken.Layout();
    EXPECT_FALSE(page->IsLaidOutCompletely()) << "the pass began before the load ended";

    CFlowLayout done;
    done.Begin(host, dc);
    EXPECT_TRUE(done.Layout().isEmpty()) << "nothing moved";
    EXPECT_TRUE(page->IsDocumentComplete());
    EXPECT_TRUE(page->IsLaidOutCompletely());

    // A frame without a page lays nothing out; so does a page without a list, which gets one.
    FixedLayoutHost empty;
    CFlowLayout none;
    none.Begin(empty, dc);
    EXPECT_TRUE(none.Layout().isEmpty());
    page->ReleaseContent();
    CFlowLayout released;
    released.Begin(host, dc);
    EXPECT_EQ(released.Layout(), (platform::base::Rect { 10, 10, 98, 26 }));
}

namespace {

// What is wrong with a list's coordinates: anything beyond the bound positions saturate at, or a
// rectangle whose right or bottom lies before its left or top.
std::string Disorder(const CDisplayList& list)
{
    std::string problems;
    const auto check = [&](const platform::base::Rect& r, const std::string& what) {
        for (const int v : { r.left, r.top, r.right, r.bottom }) {
            if (v < -MaxPosition || v > MaxPosition)
                problems += what + " out of bounds; ";
        }
        if (r.right < r.left || r.bottom < r.top)
            problems += what + " not ordered; ";
    };
    for (int i = 0; i < list.GetCount(); ++i)
        check(list.GetAt(i)->rect, "item " + std::to_string(i));
    check(list.GetBoundingRect(), "bounds");
    return problems;
}

} // namespace

// Sizes a page or a control may give that no page means: lengths and margins at the largest
// number an attribute reads and below 0, a preformatted line of 5,000 characters, and enough of
// the tallest rules to run y past any int. Coordinates stay finite and ordered.
TEST(FlowLayout, HostileSizesStayFiniteAndOrdered)
{
    struct HostileCase {
        std::string html;
        int margin;
        const char* last; // the last item, when it says something
    };
    std::string rules;
    for (int i = 0; i < 70000; ++i)
        rules += "<hr size=32767>";
    const std::string words = Words('a', 8);
    const HostileCase cases[] = {
        { "<pre>" + std::string(5000, 'x') + "</pre>", 10, "10,10,35010,25" },
        { "<hr width=2147483647 size=2147483647>", 10, "10,10,32777,32779" },
        { "<hr width=-5 size=-5>", 10, "10,10,610,26" },
        { "<hr width=\"2147483647%\" align=left>", 10, "10,10,60010,26" },
        // Margins beyond the view: a line that ends before it starts takes a word at a time, and
        // a rule on it is empty rather than reversed.
        { words + "<hr><hr width=50%>", 2147483647, "32767,32911,32767,32927" },
        { words + "<hr width=50%><p align=right>x", -5, nullptr },
        { rules, 10, nullptr },
    };
    for (const HostileCase& row : cases) {
        LayoutPageOwner owner;
        PagePtr page = LoadInlinePage(owner, row.html);
        FixedLayoutHost host;
        host.page = page.get();
        host.marginHorizontal = host.marginVertical = row.margin;
        platform::win::FakeDc dc;
        CFlowLayout layout;
        layout.Begin(host, dc);
        layout.Layout();
        const CDisplayList& list = *page->GetDisplayList();
        EXPECT_EQ(Disorder(list), "") << row.html.substr(0, 60);
        EXPECT_GT(layout.GetContentWidth(), 0);
        if (row.last) {
            std::ostringstream last;
            PrintTo(list.GetAt(list.GetCount() - 1)->rect, &last);
            EXPECT_EQ(last.str(), row.last) << row.html.substr(0, 60);
        }
        if (&row == &cases[std::size(cases) - 1]) {
            EXPECT_EQ(list.GetCount(), 70001);
            EXPECT_EQ(list.GetBoundingRect().bottom, MaxPosition) << "y stops at the bound";
        }
    }
}
