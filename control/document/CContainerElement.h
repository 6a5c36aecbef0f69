#pragma once

#include "control/document/CHtmlElement.h"

#include <cstdint>

namespace marvik {

// Base of the table parts (TABLE, TR, cells, CAPTION): an element that owns the range of elements
// up to its last index.
class CContainerElement : public CHtmlElement {
public:
    enum VerticalAlignment {
        VAlignTop = 0,
        VAlignMiddle = 1,
        VAlignBottom = 2, // also baseline
    };

    CContainerElement(const ElementArgs& args, int ownIndex)
        : CHtmlElement(args)
        , ownIndex(ownIndex)
    {
    }

    bool IsContainer() const override { return true; }

    std::int32_t backgroundColour = -1;
    std::int32_t ownIndex;
    std::int32_t lastIndex = 0; // valid once closed
    std::int32_t tableIndex = 0; // own index of the TABLE that a row, cell or caption belongs to
    std::int32_t widthPixels = 0;
    std::int32_t widthPercent = 0;
    std::int32_t heightPixels = 0;
    std::int32_t heightPercent = 0;
    std::int32_t minWidth = -1; // -1 until measured
    std::int32_t maxWidth = 0;
    std::int32_t contentHeight = 0;
    std::int32_t verticalAlignment = VAlignMiddle;
};

} // namespace marvik
