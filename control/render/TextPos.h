#pragma once

#include <compare>

namespace marvik {

// A position in the laid-out text: a display item, a character offset inside its run and the
// horizontal pixel offset of that character from the item's left edge. Positions order by item,
// then offset; the pixel offset follows from those two.
struct TextPos {
    int item = 0;
    int offset = 0;
    int x = 0;

    friend bool operator==(const TextPos& a, const TextPos& b)
    {
        return a.item == b.item && a.offset == b.offset;
    }
    friend std::strong_ordering operator<=>(const TextPos& a, const TextPos& b)
    {
        if (auto byItem = a.item <=> b.item; byItem != 0)
            return byItem;
        return a.offset <=> b.offset;
    }
};

} // namespace marvik
