#include "platform/forms/OleColor.h"

#include "platform/base/Error.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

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

static QColor systemColor(long index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 5: // window background
        return palette.color(QPalette::Base);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    default:
        return palette.color(QPalette::WindowText);
    }
}

QColor toQColor(long oleColor)
{
    if (oleColor & 0x80000000L)
        return systemColor(oleColor & 0xFF);
    return QColor(static_cast<int>(oleColor & 0xFF), static_cast<int>(oleColor >> 8 & 0xFF),
        static_cast<int>(oleColor >> 16 & 0xFF));
}

long fromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace platform::forms
