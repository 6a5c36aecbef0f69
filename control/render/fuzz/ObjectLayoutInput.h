#pragma once

// Pages laid out: the first byte picks the frame (view width, margins) and the control's zoom, the
// rest is the HTML. Pictures are as large as their URL's first character says, from a pixel to
// beyond any layout length, or still loading, or failed; field windows record what they are made
// with. Whatever the page, every rectangle of a page pass and of a measuring pass without wrapping
// is ordered and within the positions layout keeps to, and a second page pass changes nothing
// (unless a picture takes its height in percent of a cell, see HasPercentHeights).
#include "control/render/CDisplayList.h"
#include "control/render/CFlowLayout.h"
#include "control/render/fuzz/LayoutChecks.h"
#include "control/render/tests/ObjectLayoutTesting.h"
#include "platform/win/testing/FakeDc.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace marvik::fuzz {

using namespace marvik::testing;

// The page answers for every URL: by its first character a picture of a size from the table, the
// loading placeholder or the failed one.
class FuzzLayoutPage final : public RecordingLayoutPage {
public:
    using RecordingLayoutPage::RecordingLayoutPage;

    LayoutObject RegisterObject(const std::string& url) override { return Answer(url, false); }
    LayoutObject LookUpObject(const std::string& url) override { return Answer(url, true); }

private:
    static LayoutObject Answer(const std::string& url, bool shown)
    {
        static const platform::win::Size Sizes[] = { { 100, 40 }, { 1, 10000 }, { 10000, 1 },
            { 32767, 32767 }, { 2147483647, 3 }, { -5, 7 }, { 0, 0 }, { 1, 1 } };
        const unsigned pick = url.empty() ? 0 : static_cast<unsigned char>(url[0]);
        if (pick % 10 < 8)
            return { Sizes[pick % 10] };
        if (!shown)
            return {};
        return { PlaceholderSize, pick % 10 == 8, true };
    }
};

inline int LayOutObjectInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const int Widths[] = { 620, 0, 1, 100000 };
    static const int Margins[] = { 10, 0, -5, 32767 };
    static const int Zooms[] = { 100, 1, 250, 2147483647 };
    const unsigned frame = data[0];

    ObjectPage page(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    FuzzLayoutPage objects(*page.page);
    page.host.page = &objects;
    page.host.client.cx = Widths[frame % 4];
    page.host.marginHorizontal = page.host.marginVertical = Margins[(frame >> 2) % 4];
    page.host.imageZoom = Zooms[(frame >> 4) % 4];
    platform::win::FakeDc dc;

    CFlowLayout first;
    first.Begin(page.host, dc);
    first.Layout();
    const CDisplayList* list = page.page->GetDisplayList();
    check(list != nullptr);
    checkList(*list);

    CFlowLayout second;
    second.Begin(page.host, dc);
    const bool unchanged
        = second.Layout().isEmpty() && second.GetContentWidth() == first.GetContentWidth();
    check(unchanged || HasPercentHeights(page.page->GetDocument()));

    CDisplayList measured;
    CFlowLayout measuring;
    measuring.BeginRange(page.host, dc, measured, 0, page.page->GetDocument().GetLastIndex(),
        page.host.client.cx, page.host.marginHorizontal, true, CFlowLayout::PassMeasure);
    measuring.Layout();
    checkList(measured);
    return 0;
}

} // namespace marvik::fuzz
