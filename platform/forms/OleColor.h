#pragma once

class QColor;

namespace platform::forms {

// Colours are OLE colours: 0x00BBGGRR (255 is red, 0xFF0000 blue); a value with the high bit set
// names a system colour (0x8000000F the button face, 0x80000012 the button text) of the same fixed
// table that the component layer's OleTranslateColor uses.
constexpr long RGB(int red, int green, int blue)
{
    return static_cast<long>(red & 0xFF) | static_cast<long>(green & 0xFF) << 8
        | static_cast<long>(blue & 0xFF) << 16;
}

// The sixteen-colour palette: 0 black, 2 green, 4 red, 15 white, ...
long QBColor(int index);

QColor toQColor(long oleColor);
long fromQColor(const QColor& color);

} // namespace platform::forms
