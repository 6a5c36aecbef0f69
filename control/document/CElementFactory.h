#pragma once

#include "control/document/CHtmlElement.h"

#include <memory>

namespace marvik {

class CElementPool;

// Makes the element class that serves a kind.
class CElementFactory {
public:
    // ownIndex is the element's future position, kept by table parts and FRAMESETs. Unassigned
    // kinds give null.
    static std::unique_ptr<CHtmlElement> Create(const ElementArgs& args, int ownIndex = 0);
    // The same, made in pool, which owns it.
    static CHtmlElement* Create(const ElementArgs& args, int ownIndex, CElementPool& pool);
};

} // namespace marvik
