#pragma once

#include "control/document/CHtmlElement.h"

#include <memory>

namespace marvik {

// Makes the element class that serves a kind.
class CElementFactory {
public:
    // ownIndex is the element's future position, kept by table parts and FRAMESETs. The form
    // kinds (ISINDEX, FORM, INPUT, SELECT, TEXTAREA) and unassigned kinds give null: form
    // elements are not available yet.
    static std::unique_ptr<CHtmlElement> Create(const ElementArgs& args, int ownIndex = 0);
};

} // namespace marvik
