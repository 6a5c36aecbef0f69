#pragma once

#include <compare>

namespace marvik {

// A position in the laid-out text: a display item, a character offset inside its run, the
// horizontal pixel offset of that character from the item's left edge, the character's absolute
// offset in the document's main text and its width (set by hit testing). Positions order by item,
// then pixel offset; the character offset only tells apart positions of the same pixel offset
// (characters of no width).
struct TextPos {
    int item = 0;
    int offset = 0;
    int x = 0;
    int textOffset = 0;
    int charWidth = 0;

    static bool Less(const TextPos& a, const TextPos& b) { return (a <=> b) < 0; }
    void Clear() { *this = TextPos {}; }

    friend bool operator==(const TextPos& a, const TextPos& b)
    {
        return a.item == b.item && a.x == b.x && a.offset == b.offset;
    }
    friend std::strong_ordering operator<=>(const TextPos& a, const TextPos& b)
    {
        if (auto byItem = a.item <=> b.item; byItem != 0)
            return byItem;
        if (auto byX = a.x <=> b.x; byX != 0)
            return byX;
        return a.offset <=> b.offset;
    }
};

} // namespace marvik
