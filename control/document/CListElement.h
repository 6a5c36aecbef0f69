#pragma once

#include "control/document/CHtmlElement.h"

namespace marvik {

// An unordered list (UL, DIR, MENU).
class CListElement : public CHtmlElement {
public:
    using CHtmlElement::CHtmlElement;
};

} // namespace marvik
