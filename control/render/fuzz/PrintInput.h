#pragma once

// Pages as they come, printed: the first byte of the input picks the page height (50 to 2090),
// the second the control's PrintPageBreakForTables and PrintPageBreakForImages (-20 to 235, and
// the same turned round), the rest is the page, loaded as HTML. Whatever the page and the
// percentages, pagination ends, its origins never move up, every item but the page breaks' own
// lands on a page, and every page renders.
#include "control/document/CDocumentStore.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFlowLayout.h"
#include "control/render/CPageView.h"
#include "control/render/CPrintCopy.h"
#include "control/render/CPrintPage.h"
#include "control/render/fuzz/LayoutChecks.h"
#include "control/render/tests/FlowLayoutTesting.h"
#include "platform/win/testing/FakeDc.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace marvik::fuzz {

using namespace marvik::testing;

inline int PrintInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static LayoutPageOwner owner;
    const std::string html(reinterpret_cast<const char*>(data + 2), size - 2);
    PagePtr page = LoadInlinePage(owner, html);
    FixedLayoutHost host;
    host.page = page.get();
    host.pageBreakForTables = data[1] - 20;
    host.pageBreakForImages = 235 - data[1];
    host.printHeader = "header";
    platform::win::FakeDc dc;
    dc.setPrinting(true);
    CPageView view(host);

    const int height = 50 + data[0] * 8;
    int total = -1;
    check(view.BeginPrinting(&dc, { 0, 0, 600, height }, &total) == PrintOk);
    CPageList& pages = view.GetPageList();
    check(total == pages.GetPageCount());
    CPrintCopy& copy = *pages.GetSourcePage();
    const CDisplayList& list = *copy.GetDisplayList();
    checkList(list);

    std::set<const CDisplayItem*> placed;
    int origin = 0;
    for (int p = 0; p < total; ++p) {
        const CPrintPage* printed = pages.GetAt(p);
        check(printed != nullptr && printed->originY >= origin);
        origin = printed->originY;
        placed.insert(printed->items.begin(), printed->items.end());
        check(view.RenderPage(&dc, p, copy) == PrintOk);
        dc.clearLog();
    }
    CDocumentStore& document = copy.GetDocument();
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDisplayItem* item = list.GetAt(i);
        const CHtmlElement* element = document.GetAt(item->element);
        const bool pageBreak = element && element->kind == KindPageBreak && item->textLength == 0;
        check(pageBreak || placed.contains(item));
    }
    return 0;
}

} // namespace marvik::fuzz
