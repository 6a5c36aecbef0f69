#pragma once

#include "control/document/CHtmlElement.h"

namespace marvik {

// An unordered list (UL, DIR, MENU).
class CListElement : public CHtmlElement {
public:
    using CHtmlElement::CHtmlElement;
};

template <> inline constexpr bool NeedsDestruction<CListElement> = false; // plain members only

} // namespace marvik
