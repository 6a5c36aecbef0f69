/*
 * Lays a page out once, then replays chosen items of its display list through the view and returns
 * what the device context logged. Each Paint clears the log and restarts the anchor walk, so calls
 * do not affect each other's lines.
 */
#include "control/render/tests/PaintTesting.h"

#include "control/document/CAnchorElement.h"
#include "control/render/CDisplayList.h"

#include <algorithm>

namespace marvik::testing {

PaintPage::PaintPage(const std::string& html, IFormFieldWindowFactory* windows)
    : ObjectPage(html)
{
    // The view is the field windows' parent and deletes them with itself.
    host.view = &view;
    if (windows)
        host.fieldWindows = windows;
    // The pass makes the field windows, so the view and the factory must be in place first.
    list = Pass();
    view.fontCache = &owner.Fonts();
    view.viewWidth = host.client.cx;
    view.viewHeight = host.client.cy;
}

std::vector<std::string> PaintPage::Paint(const std::vector<int>& items, bool printing)
{
    CDisplayList* display = recording.GetDisplayList();
    if (!display)
        return {};
    CDocumentStore& document = recording.GetDocument();
    dc.clearLog();
    const int count = display->GetCount();
    int walked = 0;
    view.currentAnchor = nullptr;
    for (int i = 0; i < count; ++i) {
        const CDisplayItem& item = *display->GetAt(i);
        // The current anchor: the last A met walking the elements up to the item's.
        for (; walked <= item.element; ++walked) {
            // The walk runs before the filter below: an item painted alone still gets the anchor
            // set by elements of the items skipped before it.
            const CHtmlElement* element = document.GetAt(walked);
            if (element && element->kind == KindAnchor)
                view.currentAnchor = static_cast<const CAnchorElement*>(element);
        }
        if (!items.empty() && std::find(items.begin(), items.end(), i) == items.end())
            continue;
        CHtmlElement* element = document.GetAt(item.element);
        if (!element)
            continue;
        view.itemIndex = i;
        view.DrawItem(dc, recording, item.rect, item.rect, item, *element, printing);
    }
    return dc.log();
}

} // namespace marvik::testing
