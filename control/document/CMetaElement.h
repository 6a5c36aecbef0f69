#pragma once

#include "control/document/CHtmlElement.h"

#include <string>

namespace marvik {

// META: the page feeds it to its response as the header line HTTP-EQUIV: CONTENT.
class CMetaElement : public CHtmlElement {
public:
    using CHtmlElement::CHtmlElement;

    std::string httpEquiv;
    std::string content;
};

} // namespace marvik
