#pragma once

#include "control/document/CContainerElement.h"

#include <cstdint>

namespace marvik {

// A table row (TR), explicit or implicit.
class CTableRowElement : public CContainerElement {
public:
    using CContainerElement::CContainerElement;

    bool IsTableRow() const override { return true; }

    std::int32_t rowNumber = 0;
    std::int32_t cellCount = 0;
};

template <> inline constexpr bool NeedsDestruction<CTableRowElement> = false; // plain members only

} // namespace marvik
