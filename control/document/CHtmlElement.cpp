#include "control/document/CHtmlElement.h"

namespace marvik {

CHtmlElement::CHtmlElement(const ElementArgs& args)
    : fontClass(args.fontClass)
    , kind(args.kind)
    , style(args.style)
    , indentLevel(args.indentLevel)
    , mainOffset(args.mainOffset)
    , sideOffset(args.sideOffset)
    , breakCode(args.breakCode)
{
}

CHtmlElement::CHtmlElement(const CHtmlElement& other)
    : fontClass(other.fontClass)
    , kind(other.kind)
    , style(other.style)
    , indentLevel(other.indentLevel)
    , mainOffset(other.mainOffset)
    , sideOffset(other.sideOffset)
    , colour(other.colour)
    , breakCode(BreakNone)
{
}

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
    style = (style & 0xFFFF0000u) | (source & InheritedStyleBits);
}

} // namespace marvik
