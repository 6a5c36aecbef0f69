#pragma once

// Pages as they come, laid out: the first byte of the input picks the view's width, the second its
// margins (now and then below 0), the rest is the page, loaded as HTML. Whatever the page, a page
// pass names only elements it may read, keeps every coordinate finite and every rectangle ordered
// and inside the list's bounds, and a second pass over the same page changes nothing (unless a
// picture takes its height in percent, in a cell of the inner height the previous pass placed the
// cell at); a measuring pass without wrapping keeps its coordinates in order too.
#include "control/render/CDisplayList.h"
#include "control/render/CFlowLayout.h"
#include "control/render/fuzz/LayoutChecks.h"
#include "control/render/tests/FlowLayoutTesting.h"
#include "platform/win/testing/FakeDc.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace marvik::fuzz {

using namespace marvik::testing;

inline int LayOutFlowInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static LayoutPageOwner owner;
    const std::string html(reinterpret_cast<const char*>(data + 2), size - 2);
    PagePtr page = LoadInlinePage(owner, html);
    FixedLayoutHost host;
    host.page = page.get();
    host.client.cx = 1 + data[0] * 7;
    host.marginHorizontal = data[1] % 48 - 8;
    host.marginVertical = data[1] / 48 * 10 - 5;
    platform::win::FakeDc dc;

    CFlowLayout pass;
    pass.Begin(host, dc);
    pass.Layout();
    const CDisplayList& list = *page->GetDisplayList();
    checkList(list);
    for (int i = 1; i < list.GetCount(); ++i)
        check(list.GetAt(i)->element >= 0 && list.GetAt(i)->element < pass.GetLastIndex());
    check(pass.GetContentWidth() >= 0);

    CFlowLayout again;
    again.Begin(host, dc);
    const bool unchanged = again.Layout().isEmpty();
    check(unchanged || HasPercentHeights(page->GetDocument()));

    CDisplayList measured;
    CFlowLayout measure;
    measure.BeginRange(host, dc, measured, 0, pass.GetLastIndex(), host.client.cx,
        host.marginHorizontal, true, CFlowLayout::PassMeasure);
    measure.Layout();
    checkList(measured);
    return 0;
}

} // namespace marvik::fuzz
