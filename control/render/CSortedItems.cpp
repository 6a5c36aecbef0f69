/*
 * Puts a display list's items into paper order, sorting once in the constructor. CompareItems and
 * the sort share CompareRects, so they cannot disagree. The pointers are valid only while the list
 * keeps its items.
 */
#include "control/render/CSortedItems.h"

#include "control/render/CDisplayItem.h"
#include "control/render/CDisplayList.h"

#include <algorithm>

namespace marvik {

namespace {

int Compare(int a, int b)
{
    // Comparing instead of subtracting avoids overflow for coordinates far apart.
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareRects(const platform::base::Rect& r, const platform::base::Rect& s)
{
    if (int c = Compare(r.top, s.top))
        return c;
    if (int c = Compare(r.bottom, s.bottom))
        return c;
    if (int c = Compare(r.left, s.left))
        return c;
    return Compare(r.right, s.right);
}

} // namespace

int CompareItems(const CDisplayItem& a, const CDisplayItem& b)
{
    return CompareRects(a.rect, b.rect);
}

CSortedItems::CSortedItems(const CDisplayList& list)
{
    const int count = list.GetCount();
    m_items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const CDisplayItem* item = list.GetAt(i);
        // The rectangle is a copy, so an item moved later keeps its place here.
        m_items.push_back({ item->rect, item });
    }
    std::stable_sort(m_items.begin(), m_items.end(),
        [](const Entry& a, const Entry& b) { return CompareRects(a.rect, b.rect) < 0; });
}

} // namespace marvik
