/*
 * Translates Qt's input values into the platform's numbers without keeping any state. Keys map to
 * one code, while modifiers and buttons are gathered into bit masks, whose layout differs between
 * events and messages.
 */
#include "platform/base/WinKeys.h"

namespace platform::base {

int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Qt numbers digits, letters and function keys in unbroken runs, as the virtual-key codes do,
    // so an offset is enough: Key_3 gives 48 + 3 = 51, or 96 + 3 = 99 on the keypad.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int digit = qtKey - Qt::Key_0;
        return (modifiers & Qt::KeypadModifier) ? VK_NUMPAD0 + digit : VK_0 + digit;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return VK_A + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; the Shift itself shows only in shiftState.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    // Key_Enter is the keypad's key and shares the code of the main one.
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

// The bits add up: Shift with Alt gives 1 | 4 = 5.
int shiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= SHIFT_MASK;
    if (modifiers & Qt::ControlModifier)
        shift |= CTRL_MASK;
    if (modifiers & Qt::AltModifier)
        shift |= ALT_MASK;
    return shift;
}

int mouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return LEFT_BUTTON;
    case Qt::RightButton:
        return RIGHT_BUTTON;
    case Qt::MiddleButton:
        return MIDDLE_BUTTON;
    default:
        return 0;
    }
}

int mouseButtons(Qt::MouseButtons buttons)
{
    int mask = 0;
    // Only these three are asked about, so other held buttons leave no bit.
    for (const Qt::MouseButton button : { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton }) {
        if (buttons & button)
            mask |= mouseButton(button);
    }
    return mask;
}

// These bits are not those of mouseButtons and shiftState: here 4 means Shift and the middle
// button is 0x10. Alt has no flag.
unsigned mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

} // namespace platform::base
