#pragma once

#include "control/document/CHtmlElement.h"

namespace marvik {

// Paragraph-level element the builder keeps pending while its tag is parsed: headings, paragraphs,
// definition lists, terms and data, and BR with CLEAR.
class CTextElement : public CHtmlElement {
public:
    using CHtmlElement::CHtmlElement;
};

template <> inline constexpr bool NeedsDestruction<CTextElement> = false; // plain members only

} // namespace marvik
