// Generated pages, edited as the parser's mutation test edits them, then parsed, built and laid
// out by a page pass (tables and framesets included): whatever the edits, every item lies inside
// the list's bounds with no negative size and coordinates within +-2^30, and every cell's item
// comes after its table's. The sanitized build runs this too.
#include "control/document/CContainerElement.h"
#include "control/document/CDocumentStore.h"
#include "control/parser/tests/HtmlMutator.h"
#include "control/parser/tests/HtmlPageGenerator.h"
#include "control/render/CDisplayList.h"
#include "control/render/LayoutNumbers.h"
#include "control/render/tests/ObjectLayoutTesting.h"
#include "control/render/tests/TableLayoutTesting.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

using namespace marvik;
using namespace marvik::testing;

namespace {

const char* const FrameSetPages[] = {
    "<frameset rows=\"50%,*\"><frame src=a.htm name=x><frameset cols=\"100,2*,*\"><frame>"
    "<frame src=b.htm marginwidth=3><frame></frameset></frameset>",
    "<frameset cols=\"30%,70%\" border=4><frame src=a.htm><noframes>text</noframes></frameset>",
};

std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds(std::begin(FrameSetPages), std::end(FrameSetPages));
    HtmlPageGenerator pages(11);
    for (int i = 0; i < 4; ++i)
        seeds.push_back(pages.page(500 + 400 * i));
    TablePageGenerator tables(11);
    for (int depth = 1; depth <= 3; ++depth)
        seeds.push_back(tables.Page(depth));
    return seeds;
}

// What is wrong with the page's list; empty when nothing is.
std::string Problems(CHtmlPage& page)
{
    const CDisplayList* list = page.GetDisplayList();
    if (!list)
        return "no list";
    const CDocumentStore& document = page.GetDocument();
    std::lock_guard guard(document.GetLock());
    const platform::base::Rect bounds = list->GetBoundingRect();
    std::map<int, int> tableItems; // table element to its item
    for (int i = 0; i < list->GetCount(); ++i) {
        const CDisplayItem& item = *list->GetAt(i);
        const platform::base::Rect& r = item.rect;
        const std::string where = "item " + std::to_string(i) + ": ";
        for (const int v : { r.left, r.top, r.right, r.bottom }) {
            if (v < -MaxPosition || v > MaxPosition)
                return where + "coordinate out of range";
        }
        if (r.width() < 0 || r.height() < 0)
            return where + "negative size";
        if (!r.isEmpty() && bounds.united(r) != bounds)
            return where + "outside the bounds";
        const CHtmlElement* element = document.GetAt(item.element);
        if (!element)
            return where + "no element";
        if (element->IsTable())
            tableItems.emplace(item.element, i);
        if (element->IsTableCell()) {
            const auto* cell = dynamic_cast<const CContainerElement*>(element);
            if (!cell || !tableItems.contains(cell->tableIndex))
                return where + "cell before its table";
        }
    }
    return {};
}

} // namespace

TEST(LayoutMutation, MutatedPagesLayOutWithinBounds)
{
    std::mt19937 random(20261212);
    const std::vector<std::string> seeds = Seeds();
    int tables = 0;
    for (int round = 0; round < 600; ++round) {
        std::string text = seeds[round % seeds.size()];
        for (unsigned edits = 1 + random() % 4; edits > 0; --edits)
            MutateHtml(text, random);
        ObjectPage page(text);
        page.host.client.cx = 100 + static_cast<int>(random() % 700);
        const std::string dump = PagePass(page.host);
        if (dump.find("/14 ") != std::string::npos)
            ++tables;
        ASSERT_EQ(Problems(*page.page), "") << text;
    }
    // The edits leave most tables whole.
    EXPECT_GT(tables, 100);
}
