// Pagination over display lists made by hand: items of the elements of a small page at the
// rectangles each case gives, dealt out to pages 1000 high, the pages dumped with their origins.
#include "control/render/CPageList.h"
#include "control/document/CDocumentStore.h"
#include "control/render/CDisplayList.h"
#include "control/render/CPrintPage.h"
#include "control/render/CSortedItems.h"
#include "control/render/tests/ObjectLayoutTesting.h"
#include "platform/win/testing/FakeDc.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

// One element of each kind pagination tells apart.
const char* const Html = "<p>text<img src=pic.gif><table><tr><td>cell</table>"
                         "<input type=image src=pic.gif><qvprinter pagebreak><br>"
                         "<qvprinter pagebreak>after";

// An item of the element named, from top to bottom, at left (to left + 100).
struct Item {
    // A key of the fixture's elements map, so it must be one of the names SetUp looks for; Make
    // throws std::out_of_range on any other.
    const char* element;
    int top;
    int bottom;
    // Matters where top and bottom are equal, since the item further left then comes first. Cases
    // that don't care leave it at 10.
    int left = 10;
};

// The pages as "origin: items" with the items by their index in the list, "; " between pages.
std::string Dump(const CPageList& pages, const CDisplayList& list)
{
    // Pages hold pointers to the list's own items, so an item split over pages shows the same
    // number on each of them. An item that isn't in the list makes index.at throw.
    std::map<const CDisplayItem*, int> index;
    for (int i = 0; i < list.GetCount(); ++i)
        index[list.GetAt(i)] = i;
    std::string out;
    for (int p = 0; p < pages.GetPageCount(); ++p) {
        const CPrintPage* page = pages.GetAt(p);
        // The origin is written even for a page without items, so "0:; 850: 0" means an empty
        // first page and item 0 on a second page starting at 850.
        out += (p ? "; " : "") + std::to_string(page->originY) + ":";
        for (const CDisplayItem* item : page->items)
            out += " " + std::to_string(index.at(item));
    }
    return out;
}

// SetUp finds an element for each name the cases use, Make turns a case into the recording's
// display list, and Paginate deals that list out and dumps the result. Tests set the percentages
// on page.host before they call Paginate.
class Pagination : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDocumentStore& document = page.page->GetDocument();
        // Stores the index of the first element in document order that passes the test. A miss is
        // reported here without ending SetUp; the name then stays out of the map.
        const auto find = [&](const char* name,
                              std::function<bool(const CHtmlElement&, const std::string&)> test) {
            // GetLastIndex is itself a valid index, hence the inclusive bound.
            for (int i = 0; i <= document.GetLastIndex(); ++i) {
                if (test(*document.GetAt(i), document.GetElementText(i))) {
                    elements[name] = i;
                    return;
                }
            }
            ADD_FAILURE() << "no " << name;
        };
        find("text", [](const CHtmlElement& e, const std::string& text) {
            return e.kind == KindText && !text.empty();
        });
        find("image", [](const CHtmlElement& e, const std::string&) { return e.IsImage(); });
        find("table", [](const CHtmlElement& e, const std::string&) { return e.IsTable(); });
        find("cell", [](const CHtmlElement& e, const std::string&) { return e.IsTableCell(); });
        find("button", [](const CHtmlElement& e, const std::string&) { return e.IsImageInput(); });
        // The page has two breaks, one with a <br> straight after it and one followed by "after".
        // Whether the element has text tells them apart, and the cases expect different treatment:
        // the bare one is not printed, the one with text is.
        find("break", [](const CHtmlElement& e, const std::string& text) {
            return e.kind == KindPageBreak && text.empty();
        });
        find("breaktext", [](const CHtmlElement& e, const std::string& text) {
            return e.kind == KindPageBreak && !text.empty();
        });
        dc.setPrinting(true);
    }

    // Replaces the page's display list with the items; text items hold a run.
    CDisplayList& Make(const std::vector<Item>& items)
    {
        auto list = std::make_unique<CDisplayList>();
        for (const Item& spec : items) {
            auto item = std::make_unique<CDisplayItem>();
            // Only the index ties an item to its element, so the kind pagination sees comes from
            // the document and not from the item.
            item->element = elements.at(spec.element);
            item->rect = { spec.left, spec.top, spec.left + 100, spec.bottom };
            // Made a std::string so that == compares characters and not pointers.
            const std::string name = spec.element;
            if (name == "text" || name == "breaktext")
                item->AddText(0, 1);
            list->Add(std::move(item));
        }
        // The recording takes over the list, so the reference returned is read back from it. A
        // later Make replaces the list; don't keep the reference beyond that.
        page.recording.ReplaceDisplayList(std::move(list));
        return *page.recording.GetDisplayList();
    }

    std::string Paginate(const std::vector<Item>& items, int* result = nullptr)
    {
        const CDisplayList& list = Make(items);
        // No page count is -1, so a total that was never written can't pass for one. With an empty
        // list it has to become 0.
        int total = -1;
        const int code = pages.Paginate(&dc, 0, 0, 700, 1000, page.recording, &total);
        if (result)
            *result = code;
        EXPECT_EQ(code, PrintOk);
        EXPECT_EQ(total, pages.GetPageCount());
        return Dump(pages, list);
    }

    ObjectPage page { Html };
    std::map<std::string, int> elements;
    // Declared after page because it is built from page.host; it is also destroyed first.
    CPageList pages { page.host };
    platform::win::FakeDc dc;
};

// All cases share one CPageList, so each also shows that pages of the case before don't linger.
TEST_F(Pagination, ItemsGoToPagesByWhereTheyStandAndWhatTheyAre)
{
    struct Case {
        const char* name;
        std::vector<Item> items;
        const char* pages;
        // Share of the page's height, at its bottom, where a crossing table or cell moves instead
        // of being split. With 10 that part is 900 to 1000, so one starting at 850 is split.
        int tables = 20;
        // The same for pictures. Initializers go by position, so a case that changes only this one
        // must spell out tables too.
        int images = 20;
    };
    // With tables at 150, the cell from 5 to 1004 crosses 1000 and moves, which starts a page at
    // 5. That page ends at 1005, so the table from 990 to 1989 crosses it and starts a page at
    // 990. The text at 2000 lies below that page's end and goes to the one at 1990.
    const Case cases[] = {
        { "nothing to print: no page", {}, "" },
        { "items in page order, of equal top and bottom the one further left first",
            { { "text", 20, 36, 300 }, { "text", 20, 36, 10 }, { "text", 0, 16 },
                { "text", 0, 20 } },
            "0: 2 3 1 0" },
        // Pictures: the bottom 20 percent of a page is 800 to 1000.
        { "a picture from 850 to 1100 moves to the next page",
            { { "text", 0, 16 }, { "image", 850, 1100 } }, "0: 0; 850: 1" },
        { "one from 750 to 1100 is split", { { "text", 0, 16 }, { "image", 750, 1100 } },
            "0: 0 1; 1000: 1" },
        { "an image button is a picture", { { "button", 850, 1100 } }, "0:; 850: 0" },
        { "an image button from 750 is split", { { "button", 750, 1100 } }, "0: 0; 1000: 0" },
        { "PrintPageBreakForImages 10 splits the one from 850", { { "image", 850, 1100 } },
            "0: 0; 1000: 0", 20, 10 },
        // Text moves whole, whatever the percentages.
        { "a line from 990 to 1010 starts the next page",
            { { "text", 0, 20 }, { "text", 990, 1010 }, { "text", 1010, 1030 } }, "0: 0; 990: 1 2",
            100, 100 },
        // Tables and cells by PrintPageBreakForTables.
        { "a table from 850 to 1100 moves", { { "table", 850, 1100 } }, "0:; 850: 0" },
        { "a cell from 850 to 1100 moves", { { "cell", 850, 1100 } }, "0:; 850: 0" },
        { "with PrintPageBreakForTables 10 both are split",
            { { "table", 850, 1100 }, { "cell", 850, 1100, 20 } }, "0: 0 1; 1000: 0 1", 10 },
        { "and pictures still move", { { "table", 850, 1100 }, { "image", 850, 1100, 20 } },
            "0: 0; 850: 0 1", 10 },
        { "a cell taller than a page is split over as many pages as it needs",
            { { "table", 100, 2600 }, { "cell", 100, 2600, 12 }, { "text", 110, 126, 14 },
                { "text", 1500, 1516, 14 }, { "text", 2580, 2596, 14 } },
            "0: 0 1 2; 1000: 0 1 3; 2000: 0 1 4" },
        { "a page below the last item's starts empty",
            { { "text", 0, 16 }, { "text", 2500, 2516 } }, "0: 0; 1000:; 2000: 1" },
        // A page break ends its page after it and is not printed.
        { "a page break ends its page after it",
            { { "text", 0, 16 }, { "break", 300, 300 }, { "text", 316, 332 } }, "0: 0; 300: 2" },
        { "the text after a break starts the next page and prints",
            { { "text", 0, 16 }, { "text", 16, 32 }, { "breaktext", 16, 32, 60 },
                { "breaktext", 32, 48 } },
            "0: 0 1; 16: 2 3" },
        { "a break's text at the top of a page stays there",
            { { "breaktext", 0, 16 }, { "text", 16, 32 } }, "0: 0 1" },
        // Percentages are taken as they come, and pagination ends for any of them.
        { "images 0: the crossing picture is split", { { "image", 850, 1100 } }, "0: 0; 1000: 0",
            20, 0 },
        { "images 100: it moves however high it starts", { { "image", 2, 1001 } }, "0:; 2: 0", 20,
            100 },
        { "images 150: it moves too", { { "image", 2, 1001 } }, "0:; 2: 0", 20, 150 },
        { "images -10: it is split however low it starts", { { "image", 999, 1100 } },
            "0: 0; 1000: 0", 20, -10 },
        { "tables 150 and -10 end too",
            { { "cell", 5, 1004 }, { "table", 990, 1989 }, { "text", 2000, 2016 } },
            "0:; 5: 0; 990: 1; 1990: 2", 150 },
        { "tables -10", { { "cell", 5, 1004 }, { "table", 999, 1998 } }, "0: 0 1; 1000: 0 1", -10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Paginate has no parameter for the percentages; they reach it through the host.
        page.host.pageBreakForTables = c.tables;
        page.host.pageBreakForImages = c.images;
        EXPECT_EQ(Paginate(c.items), c.pages);
    }
}

// A context that cannot take a page, or a rectangle with no room, leaves the last pagination.
TEST_F(Pagination, FailuresLeaveTheListAsItWas)
{
    const std::vector<Item> items { { "text", 0, 16 }, { "image", 850, 1100 } };
    // Fatal, because every check below compares with this pagination.
    ASSERT_EQ(Paginate(items), "0: 0; 850: 1");
    // Stays valid through the loop, which calls pages.Paginate directly: the fixture's Paginate
    // would replace the list and expect PrintOk.
    const CDisplayList& list = *page.recording.GetDisplayList();
    platform::win::FakeDc noRaster;
    noRaster.setDeviceCaps(platform::win::DeviceCap::RasterCaps, 0);
    struct Case {
        const char* name;
        platform::win::Dc* dc;
        platform::base::Rect rect;
        int code;
    };
    // Each row has one thing wrong: a bad context comes with a good rectangle and the reverse, so
    // the code can have only one cause.
    const Case cases[] = {
        { "no context", nullptr, { 0, 0, 700, 1000 }, PrintNoDc },
        { "no raster capabilities", &noRaster, { 0, 0, 700, 1000 }, PrintNoRaster },
        { "negative left", &dc, { -1, 0, 700, 1000 }, PrintBadRect },
        { "negative top", &dc, { 0, -1, 700, 1000 }, PrintBadRect },
        { "no width", &dc, { 700, 0, 700, 1000 }, PrintBadRect },
        { "no height", &dc, { 0, 1000, 700, 1000 }, PrintBadRect },
        { "upside down", &dc, { 0, 1000, 700, 0 }, PrintBadRect },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must still be -1 afterwards, as a failing call leaves the total unwritten.
        int total = -1;
        EXPECT_EQ(pages.Paginate(c.dc, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom,
                      page.recording, &total),
            c.code);
        EXPECT_EQ(total, -1);
        EXPECT_EQ(Dump(pages, list), "0: 0; 850: 1");
        // The outer parentheses keep the macro from splitting the braces at their commas.
        EXPECT_EQ(pages.GetPageRect(), (platform::base::Rect { 0, 0, 700, 1000 }));
    }
    // Only asked for its capabilities.
    for (const std::string& line : noRaster.log())
        EXPECT_EQ(line.rfind("GetDeviceCaps", 0), 0u) << line;
}

// Equal rectangles compare equal; the rest by top, bottom, left and right.
TEST(CompareItems, OrdersByTopBottomLeftRight)
{
    struct Case {
        platform::base::Rect a;
        platform::base::Rect b;
        int sign;
    };
    // Rectangles are left, top, right, bottom. In the rows with -1 the deciding edge is smaller in
    // a while later ones are larger or equal: in the second row top 4 beats 5 although bottom,
    // left and right are all greater.
    const Case cases[] = {
        { { 5, 5, 9, 9 }, { 5, 5, 9, 9 }, 0 },
        { { 50, 4, 90, 90 }, { 5, 5, 9, 9 }, -1 },
        { { 50, 5, 90, 8 }, { 5, 5, 9, 9 }, -1 },
        { { 4, 5, 90, 9 }, { 5, 5, 9, 9 }, -1 },
        { { 5, 5, 8, 9 }, { 5, 5, 9, 9 }, -1 },
    };
    for (const Case& c : cases) {
        CDisplayItem a;
        CDisplayItem b;
        a.rect = c.a;
        b.rect = c.b;
        const int ab = CompareItems(a, b);
        // Compared the other way round too, since sorting needs the opposite sign when the items
        // are swapped.
        const int ba = CompareItems(b, a);
        // Reduces the result to -1, 0 or 1, so only its sign is fixed: -3 would give 0 - 1 = -1.
        EXPECT_EQ((ab > 0) - (ab < 0), c.sign);
        EXPECT_EQ((ba > 0) - (ba < 0), -c.sign);
    }
}

} // namespace
} // namespace marvik::testing
