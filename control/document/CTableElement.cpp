/*
 * Defines the constructor and destructor where CTableGrid is complete, as its owning pointer
 * requires.
 */
#include "control/document/CTableElement.h"

#include "control/document/CTableGrid.h"

namespace marvik {

CTableElement::CTableElement(const ElementArgs& args, int ownIndex)
    : CContainerElement(args, ownIndex)
{
}

CTableElement::~CTableElement() = default;

} // namespace marvik
