#pragma once

#include "control/document/CHtmlElement.h"

#include <memory>

namespace marvik {

// Makes the element class that serves a kind.
class CElementFactory {
public:
    // ownIndex is the element's future position, kept by table parts and FRAMESETs. Unassigned
    // kinds give null.
    static std::unique_ptr<CHtmlElement> Create(const ElementArgs& args, int ownIndex = 0);
};

} // namespace marvik
