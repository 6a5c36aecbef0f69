/*
 * Tracks the floats along one side as parallel arrays, and answers how far they reach at a given
 * height. Queries walk only the live floats, those ending below the floor that SkipFloatsAbove()
 * raises.
 */
#include "control/render/CFloatList.h"

#include "control/render/LayoutNumbers.h"

#include <algorithm>

namespace marvik {

void CFloatList::AddFloat(int width, int top, int bottom)
{
    // A float stands beside those it overlaps: next to an extent of 30, a width of 20 gives 50.
    const int extent = AddPosition(width, GetMaxExtent(top, bottom));
    const int index = GetCount();
    m_extents.push_back(extent);
    m_tops.push_back(top);
    m_bottoms.push_back(bottom);
    if (m_hasFloor && bottom <= m_floor)
        return;
    m_live.push_back(index);
    m_byBottom.emplace(bottom, index);
}

int CFloatList::GetMaxExtent(int top, int bottom) const
{
    int extent = 0;
    for (const int i : m_live) {
        if (top < m_bottoms[i] && bottom >= m_tops[i])
            extent = std::max(extent, m_extents[i]);
    }
    return extent;
}

int CFloatList::GetClearY(int y) const
{
    const int extent = GetMaxExtent(y, y);
    for (const int i : m_live) {
        // y moves during the walk, so a later float of equal extent covering the new y pushes it
        // further.
        if (m_tops[i] <= y && y < m_bottoms[i] && m_extents[i] == extent)
            y = m_bottoms[i];
    }
    return y;
}

void CFloatList::SkipFloatsAbove(int y)
{
    // The floor only moves down; dropped floats never return.
    if (m_hasFloor && y <= m_floor)
        return;
    m_hasFloor = true;
    m_floor = y;
    if (m_byBottom.empty() || m_byBottom.top().first > y)
        return;
    while (!m_byBottom.empty() && m_byBottom.top().first <= y)
        m_byBottom.pop();
    std::erase_if(m_live, [&](int i) { return m_bottoms[i] <= y; });
}

void CFloatList::RemoveAll()
{
    m_extents.clear();
    m_tops.clear();
    m_bottoms.clear();
    m_live.clear();
    m_byBottom = {};
    m_hasFloor = false;
    m_floor = 0;
}

} // namespace marvik
