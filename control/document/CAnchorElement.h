#pragma once

#include "control/document/CHtmlElement.h"

#include <cstdint>
#include <string>

namespace marvik {

// An anchor (A). NAME is what a URL fragment naming the anchor scrolls to.
class CAnchorElement : public CHtmlElement {
public:
    using CHtmlElement::CHtmlElement;

    std::int32_t hasHref = 0;
    std::string href;
    std::string name;
    std::string title;
    std::string target;
};

} // namespace marvik
