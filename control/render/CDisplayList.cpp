/*
 * Owns the items of a layout pass in one vector whose positions serve as their indexes, next to
 * the bounds and the animated indexes.
 */
#include "control/render/CDisplayList.h"

#include <algorithm>
#include <iterator>

namespace marvik {

CDisplayList::~CDisplayList()
{
    RemoveAll();
}

int CDisplayList::Add(std::unique_ptr<CDisplayItem> item)
{
    m_items.push_back(std::move(item));
    return GetCount() - 1;
}

CDisplayItem* CDisplayList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[index].get();
}

void CDisplayList::InsertAt(int index, std::vector<std::unique_ptr<CDisplayItem>> items)
{
    // Items from this position on move up by the number inserted, so indexes kept for them go
    // stale.
    const int at = std::clamp(index, 0, GetCount());
    m_items.insert(m_items.begin() + at, std::make_move_iterator(items.begin()),
        std::make_move_iterator(items.end()));
}

void CDisplayList::RemoveFrom(int index)
{
    // A negative index removes everything; unlike RemoveAll(), the bounds stay.
    if (index < GetCount())
        m_items.erase(m_items.begin() + std::max(index, 0), m_items.end());
}

void CDisplayList::RemoveAll()
{
    m_items.clear();
    m_bounds = EmptyBounds;
    m_animatedItems.clear();
}

std::vector<std::unique_ptr<CDisplayItem>> CDisplayList::TakeAll()
{
    std::vector<std::unique_ptr<CDisplayItem>> items = std::move(m_items);
    // The items have already moved out, so this only resets the rest.
    RemoveAll();
    return items;
}

void CDisplayList::UniteBoundingRect(const platform::base::Rect& rect)
{
    m_bounds = m_bounds.united(rect);
}

void CDisplayList::RaiseBoundingBottom(int y)
{
    m_bounds.bottom = std::max(m_bounds.bottom, y);
}

} // namespace marvik
