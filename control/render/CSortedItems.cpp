#include "control/render/CSortedItems.h"

#include "control/render/CDisplayItem.h"
#include "control/render/CDisplayList.h"

#include <algorithm>

namespace marvik {

namespace {

int Compare(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

int CompareItems(const CDisplayItem& a, const CDisplayItem& b)
{
    const platform::base::Rect& r = a.rect;
    const platform::base::Rect& s = b.rect;
    if (int c = Compare(r.top, s.top))
        return c;
    if (int c = Compare(r.bottom, s.bottom))
        return c;
    if (int c = Compare(r.left, s.left))
        return c;
    return Compare(r.right, s.right);
}

CSortedItems::CSortedItems(const CDisplayList& list)
{
    const int count = list.GetCount();
    m_items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        m_items.push_back(list.GetAt(i));
    std::stable_sort(m_items.begin(), m_items.end(),
        [](const CDisplayItem* a, const CDisplayItem* b) { return CompareItems(*a, *b) < 0; });
}

} // namespace marvik
