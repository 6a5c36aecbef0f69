#pragma once

#include <vector>

namespace marvik {

class CDisplayItem;

// One printed page: the items drawn on it, in page order, and the document y that maps to the top
// of the page. The items belong to the print copy's display list.
class CPrintPage {
public:
    explicit CPrintPage(int originY)
        : originY(originY)
    {
    }

    std::vector<const CDisplayItem*> items;
    int originY = 0;
};

} // namespace marvik
