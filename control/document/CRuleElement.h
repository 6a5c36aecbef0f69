#pragma once

#include "control/document/CHtmlElement.h"

#include <cstdint>

namespace marvik {

// A horizontal rule (HR); its ALIGN lives in the style's alignment bits.
class CRuleElement : public CHtmlElement {
public:
    using CHtmlElement::CHtmlElement;

    std::int32_t size = 0;
    std::int32_t widthPixels = 0;
    std::int32_t widthPercent = 0;
};

template <> inline constexpr bool NeedsDestruction<CRuleElement> = false; // plain members only

} // namespace marvik
