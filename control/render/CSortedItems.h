#pragma once

#include "platform/base/Rect.h"

#include <cstddef>
#include <vector>

namespace marvik {

class CDisplayItem;
class CDisplayList;

// The order of display items on paper: equal rectangles compare equal; otherwise by top, then
// bottom, then left, then right, the smaller first. Negative, 0 or positive, as a comparison goes.
int CompareItems(const CDisplayItem& a, const CDisplayItem& b);

// The items of a display list sorted by CompareItems. The sort is stable, so that items of equal
// rectangles keep their display-list order and a page prints the same way every time. The items
// stay the list's.
class CSortedItems {
public:
    explicit CSortedItems(const CDisplayList& list);

    std::size_t GetSize() const { return m_items.size(); }
    const CDisplayItem* operator[](std::size_t index) const { return m_items[index].item; }

private:
    // The sort compares rectangles kept beside the pointers, so that it reads one array in order
    // rather than items all over the heap.
    struct Entry {
        platform::base::Rect rect;
        const CDisplayItem* item;
    };
    std::vector<Entry> m_items;
};

} // namespace marvik
