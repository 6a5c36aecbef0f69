#include "platform/forms/OleColor.h"

#include "platform/base/Error.h"

#include "platform/com/OleColor.h"

#include <QColor>

namespace platform::forms {

long QBColor(int index)
{
    static constexpr long palette[16]
        = { 0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
              0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF };
    if (index < 0 || index > 15)
        throw base::Error(5, "Invalid procedure call or argument");
    return palette[index];
}

// System colours come from the component layer's table, so that a form and the controls sited on
// it (whose ambient colours go through the same table) agree; an index outside it is the window
// text colour.
QColor toQColor(long oleColor)
{
    com::COLORREF rgb = 0;
    if (com::OleTranslateColor(static_cast<com::OLE_COLOR>(oleColor), &rgb) != com::S_OK)
        com::OleTranslateColor(0x80000008, &rgb);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
        static_cast<int>(rgb >> 16 & 0xFF));
}

long fromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace platform::forms
