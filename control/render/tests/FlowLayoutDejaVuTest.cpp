// Generated text pages laid out with DejaVu Sans through a window's measuring context, where no
// exact position can be written down: only what must hold at every width. The pages use no
// subscripts or superscripts, so each line is a band of items that no other line's items reach.
#include "control/render/tests/FlowLayoutTesting.h"

#include "control/render/CDisplayList.h"
#include "control/render/tests/TextPageGenerator.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

using namespace marvik;
using namespace marvik::testing;
using platform::base::Rect;

namespace {

// The items of each line, in list order: a line goes on while its items reach into its band.
std::vector<std::vector<Rect>> Lines(const CDisplayList& list)
{
    std::vector<std::vector<Rect>> lines;
    int bandBottom = INT_MIN;
    for (int i = 1; i < list.GetCount(); ++i) {
        const Rect& rect = list.GetAt(i)->rect;
        if (rect.height() <= 0)
            continue;
        if (lines.empty() || rect.top >= bandBottom) {
            lines.emplace_back();
            bandBottom = rect.bottom;
        }
        lines.back().push_back(rect);
        bandBottom = std::max(bandBottom, rect.bottom);
    }
    return lines;
}

bool Inside(const Rect& item, const Rect& bounds)
{
    return item.left >= bounds.left && item.right <= bounds.right && item.top >= bounds.top
        && item.bottom <= bounds.bottom;
}

} // namespace

TEST(FlowLayoutDejaVu, ItemsStayApartInsideTheBoundsAndWiderViewsNeedNoMoreLines)
{
    platform::win::Window window;
    for (const std::uint32_t seed : { 7u, 62u }) {
        LayoutPageOwner owner(NewLayoutFonts(u"DejaVu Sans", 11, true));
        PagePtr page = LoadInlinePage(owner, GenerateTextPage(seed, { 12, 40 }));
        FixedLayoutHost host;
        host.page = page.get();
        host.makeDc = [&] { return window.measuringDc(); };
        std::size_t previousLines = SIZE_MAX;
        std::size_t narrowest = 0;
        for (int width = 160; width <= 1600; width += 120) {
            host.client.cx = width;
            PagePass(host);
            const CDisplayList& list = *page->GetDisplayList();
            const Rect bounds = list.GetBoundingRect();
            for (int i = 0; i < list.GetCount(); ++i)
                EXPECT_TRUE(Inside(list.GetAt(i)->rect, bounds)) << "item " << i << " at " << width;
            const auto lines = Lines(list);
            for (std::size_t n = 0; n < lines.size(); ++n) {
                const std::vector<Rect>& line = lines[n];
                for (std::size_t a = 0; a < line.size(); ++a) {
                    for (std::size_t b = a + 1; b < line.size(); ++b) {
                        EXPECT_TRUE(line[a].intersected(line[b]).isEmpty())
                            << "line " << n << " at " << width;
                    }
                }
            }
            EXPECT_LE(lines.size(), previousLines) << "at " << width;
            previousLines = lines.size();
            if (!narrowest)
                narrowest = lines.size();
        }
        EXPECT_GT(narrowest, previousLines * 2) << "the widths change the lines";
    }
}
