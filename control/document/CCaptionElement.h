#pragma once

#include "control/document/CContainerElement.h"

namespace marvik {

// A table's CAPTION; its ALIGN goes to the table's caption position.
class CCaptionElement : public CContainerElement {
public:
    using CContainerElement::CContainerElement;

    bool IsContainer() const override { return true; }
    bool IsCaption() const override { return true; }
};

template <> inline constexpr bool NeedsDestruction<CCaptionElement> = false; // plain members only

} // namespace marvik
