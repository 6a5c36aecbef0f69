#pragma once

#include "control/document/CHtmlElement.h"

namespace marvik {

// An aligned block (DIV).
class CBlockElement : public CHtmlElement {
public:
    using CHtmlElement::CHtmlElement;
};

template <> inline constexpr bool NeedsDestruction<CBlockElement> = false; // plain members only

} // namespace marvik
