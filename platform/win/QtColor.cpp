/*
 * Converts between QColor and COLORREF, whose low byte is red: 0x0000FF becomes pure red. Alpha is
 * not carried back.
 */
#include "platform/win/QtColor.h"

#include "platform/com/OleColor.h"

namespace platform::win {

std::optional<QColor> toQColor(COLORREF color)
{
    COLORREF rgb = 0;
    if (color == kNoColor || com::OleTranslateColor(color, &rgb) != com::S_OK)
        return std::nullopt;
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

COLORREF fromQColor(const QColor& color)
{
    return com::rgb(color.red(), color.green(), color.blue());
}

} // namespace platform::win
