#pragma once

#include "control/document/CHtmlElement.h"

#include <cstdint>
#include <string>

namespace marvik {

// FONT (and the BIG, SMALL, SUB and SUP that work through one). Its COLOR is the element's colour.
class CFontElement : public CHtmlElement {
public:
    using CHtmlElement::CHtmlElement;

    std::int32_t size = 0; // 0 unchanged, else 1-7
    std::string face;
};

} // namespace marvik
