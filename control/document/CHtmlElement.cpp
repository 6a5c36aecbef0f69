/*
 * Supplies what an element falls back on: no text, centring read from its style word, and no
 * reaction to palette or visibility changes.
 */
#include "control/document/CHtmlElement.h"

namespace marvik {

CHtmlElement::~CHtmlElement() = default;

std::string CHtmlElement::GetText() const
{
    return {};
}

bool CHtmlElement::IsCentred() const
{
    return currentAlignment(style) == AlignCentre;
}

void CHtmlElement::OnPaletteChanged(QWidget*)
{
}

void CHtmlElement::OnQueryNewPalette()
{
}

void CHtmlElement::OnVisibilityChange(bool)
{
}

void CHtmlElement::CopyStyle(StyleWord source)
{
    // The low half is replaced, not merged: an old low bit that source lacks is cleared.
    style = (style & 0xFFFF0000u) | (source & InheritedStyleBits);
}

} // namespace marvik
