#pragma once

#include "control/document/CHtmlElement.h"

#include <cstdint>

namespace marvik {

// An ordered list (OL). Its list marker is the item counter: START - 1 at first, and each item
// adds one and shows the new value.
class COrderedListElement : public CHtmlElement {
public:
    enum NumberingStyle {
        NumberDecimal = 0,
        NumberLowerAlpha = 1,
        NumberUpperAlpha = 2,
        NumberLowerRoman = 3,
        NumberUpperRoman = 4,
    };

    using CHtmlElement::CHtmlElement;

    std::int32_t numberingStyle = NumberDecimal;
};

template <>
inline constexpr bool NeedsDestruction<COrderedListElement> = false; // plain members only

} // namespace marvik
