#pragma once

#include "control/render/CDisplayItem.h"
#include "platform/base/Rect.h"

#include <memory>
#include <vector>

namespace marvik {

// The result of a layout pass: its items in layout order (document order, except where the table
// layout inserts a table's cells), the bounding rectangle of what was placed, and the indexes of
// the items whose pictures are animated, which the page fills and uses. Painting, hit testing,
// selection, pagination and the text queries read only this list.
//
// Window thread only: the pass that fills a list and everything that reads it.
class CDisplayList {
public:
    CDisplayList() = default;
    CDisplayList(const CDisplayList&) = delete;
    CDisplayList& operator=(const CDisplayList&) = delete;
    ~CDisplayList();

    // Appends the item; returns its index.
    int Add(std::unique_ptr<CDisplayItem> item);
    // Null outside the list.
    CDisplayItem* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Inserts a run of items before index (the end for an index past it), moving the items after
    // them once.
    void InsertAt(int index, std::vector<std::unique_ptr<CDisplayItem>> items);
    // Deletes the items from index to the end.
    void RemoveFrom(int index);
    // Deletes every item, resets the bounding rectangle and empties the animated items.
    void RemoveAll();
    // Moves every item out, in order; the list is left as RemoveAll leaves it.
    std::vector<std::unique_ptr<CDisplayItem>> TakeAll();

    // (0, 0, 1, 1) until something is placed.
    const platform::base::Rect& GetBoundingRect() const { return m_bounds; }
    // The union with rect; an empty rect changes nothing.
    void UniteBoundingRect(const platform::base::Rect& rect);
    // The bottom becomes at least y.
    void RaiseBoundingBottom(int y);

    std::vector<int>& GetAnimatedItems() { return m_animatedItems; }
    const std::vector<int>& GetAnimatedItems() const { return m_animatedItems; }

private:
    static constexpr platform::base::Rect EmptyBounds { 0, 0, 1, 1 };

    std::vector<std::unique_ptr<CDisplayItem>> m_items;
    platform::base::Rect m_bounds = EmptyBounds;
    std::vector<int> m_animatedItems;
};

} // namespace marvik
