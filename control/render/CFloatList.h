#pragma once

#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace marvik {

// The floating boxes of one side placed so far in a layout pass: for each, its extent (its width
// plus the extents of the floats beside it when it was placed), top and bottom.
//
// A pass moves down the page and its y never goes back, so a float whose bottom is at or above the
// current line's y meets no later question: the pass says how far it has come (SkipFloatsAbove)
// and the scans leave such floats out. The answers stay those of a scan over every float, and a
// page of many floating pictures costs each line only the floats beside it.
class CFloatList {
public:
    // Places a float of the width from top to bottom: beside every float that overlaps it
    // vertically, so its extent adds theirs.
    void AddFloat(int width, int top, int bottom);
    // The largest extent of the floats that reach into top..bottom (a float whose bottom is at
    // top does not, one whose top is at bottom does); 0 when none.
    int GetMaxExtent(int top, int bottom) const;
    // Below the floats at y of the largest extent: y moves to the bottom of each float at y with
    // that extent, in the order they were added.
    int GetClearY(int y) const;
    // The pass has come down to y: no later question starts above it.
    void SkipFloatsAbove(int y);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_extents.size()); }

private:
    std::vector<int> m_extents;
    std::vector<int> m_tops;
    std::vector<int> m_bottoms;
    // The floats reaching below the floor, in the order added, and the same by their bottoms.
    std::vector<int> m_live;
    std::priority_queue<std::pair<int, int>, std::vector<std::pair<int, int>>, std::greater<>>
        m_byBottom;
    bool m_hasFloor = false;
    int m_floor = 0;
};

} // namespace marvik
