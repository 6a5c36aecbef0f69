/*
 * Translates Qt key and mouse values into the numbers the forms' events carry. Most of it forwards
 * to the base library; the character conversions in both directions are worked out here.
 */
#include "platform/forms/KeyTranslation.h"

#include "platform/base/Cp1252.h"
#include "platform/base/WinKeys.h"

#include <QKeyEvent>

namespace platform::forms {

int virtualKey(const QKeyEvent& event)
{
    return base::virtualKey(event.key(), event.modifiers());
}

int keyAscii(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    const QString text = event.text();
    if (text.size() != 1 || text[0].unicode() == 0)
        return 0;
    const char16_t ch = text[0].unicode();
    if (ch < 128)
        return ch;
    const char byte = base::unicodeToCp1252(ch);
    // A typed '?' is below 128 and has already returned, so '?' here means the code page lacks the
    // character. The cast keeps high bytes positive: é is 233, not -23.
    return byte == '?' ? 0 : static_cast<unsigned char>(byte);
}

int qtKeyForAscii(int ascii)
{
    if (ascii == 13)
        return Qt::Key_Return;
    if (ascii == 8)
        return Qt::Key_Backspace;
    if (ascii == 27)
        return Qt::Key_Escape;
    // Qt numbers letter keys by their capitals, so 'c' (99) becomes Key_A + 2, which is Key_C.
    if (ascii >= 'a' && ascii <= 'z')
        return Qt::Key_A + (ascii - 'a');
    return ascii < 128 ? ascii : Qt::Key_unknown;
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    return base::shiftState(modifiers);
}

int mouseButton(Qt::MouseButton button)
{
    return base::mouseButton(button);
}

int mouseButtons(Qt::MouseButtons buttons)
{
    return base::mouseButtons(buttons);
}

} // namespace platform::forms
