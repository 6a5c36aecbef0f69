#pragma once

#include "control/document/CHtmlElement.h"

#include <cstdint>

namespace marvik {

// Base of FRAMESET and FRAME.
class CFrameBaseElement : public CHtmlElement {
public:
    using CHtmlElement::CHtmlElement;

    std::int32_t parentIndex = 0; // own index of the enclosing FRAMESET, 0 = none
    // A FRAME takes both values from its FRAMESET; one outside any FRAMESET keeps these.
    std::int32_t border = 5;
    std::int32_t frameBorder = 1;
};

} // namespace marvik
