/*
 * Checks the translation of Qt's keys, modifiers and mouse buttons into the numbers that Windows
 * messages and control events use. The first test maps single keys to virtual key codes. The
 * second runs each combination of buttons and modifiers through three functions at once, because
 * the same input has a different number in each of them.
 */
#include "platform/base/WinKeys.h"

#include <gtest/gtest.h>

using namespace platform::base;

TEST(WinKeys, QtKeysGiveTheirVirtualKeyCodes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Qt gives a digit the same key value on the main row and on the keypad, so only the modifier
    // tells them apart: 9 is 57 on the main row and 96 + 9 = 105 with the keypad flag, whether or
    // not Shift is held too. A key without a code gives 0.
    const Case cases[] = {
        // Tab and Shift+Tab are one key; so are Return and the keypad's Enter.
        { Qt::Key_Tab, none, 9 },
        { Qt::Key_Backtab, Qt::ShiftModifier, 9 },
        { Qt::Key_Return, none, 13 },
        { Qt::Key_Enter, Qt::KeypadModifier, 13 },
        { Qt::Key_Escape, none, 27 },
        { Qt::Key_Backspace, none, 8 },
        { Qt::Key_Space, none, 32 },
        // Page Up to Down, in the platform's order.
        { Qt::Key_PageUp, none, 33 },
        { Qt::Key_PageDown, none, 34 },
        { Qt::Key_End, none, 35 },
        { Qt::Key_Home, none, 36 },
        { Qt::Key_Left, none, 37 },
        { Qt::Key_Up, none, 38 },
        { Qt::Key_Right, none, 39 },
        { Qt::Key_Down, none, 40 },
        { Qt::Key_Insert, none, 45 },
        { Qt::Key_Delete, none, 46 },
        // Letters keep their code whatever the modifiers (Ctrl+C, Ctrl+F).
        { Qt::Key_C, Qt::ControlModifier, 67 },
        { Qt::Key_F, none, 70 },
        { Qt::Key_A, none, 65 },
        { Qt::Key_Z, Qt::ShiftModifier, 90 },
        { Qt::Key_F1, none, 112 },
        { Qt::Key_F3, Qt::ShiftModifier, 114 },
        { Qt::Key_F12, none, 123 },
        // The modifier keys themselves.
        { Qt::Key_Shift, Qt::ShiftModifier, 16 },
        { Qt::Key_Control, none, 17 },
        { Qt::Key_Alt, none, 18 },
        // Digits: the keypad flag decides.
        { Qt::Key_0, none, 48 },
        { Qt::Key_9, Qt::ShiftModifier, 57 },
        { Qt::Key_0, Qt::KeypadModifier, 96 },
        { Qt::Key_7, Qt::KeypadModifier, 103 },
        { Qt::Key_9, Qt::KeypadModifier | Qt::ShiftModifier, 105 },
        // Keys without a code.
        { Qt::Key_F13, none, 0 },
        { Qt::Key_Eacute, none, 0 },
        { Qt::Key_unknown, none, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKey(c.key, c.modifiers), c.code) << std::hex << c.key;
}

TEST(WinKeys, ModifiersAndButtonsGiveShiftCodesButtonCodesAndKeyFlags)
{
    struct Case {
        const char* what;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        int shift;
        int buttonCodes;
        unsigned flags;
    };
    // Codes and flags are sums of bits, but the two sets differ. The middle button is 4 as a
    // button code and 0x10 as a flag, where 0x04 already means Shift. The last but one case
    // therefore gives 1 + 2 + 4 = 7 for the modifiers and 0x10 + 0x04 + 0x08 = 0x1C for the flags.
    const Case cases[] = {
        { "nothing held", Qt::NoButton, Qt::NoModifier, 0, 0, 0x00 },
        { "left", Qt::LeftButton, Qt::NoModifier, 0, 1, 0x01 },
        { "right", Qt::RightButton, Qt::NoModifier, 0, 2, 0x02 },
        { "middle", Qt::MiddleButton, Qt::NoModifier, 0, 4, 0x10 },
        { "left and right", Qt::LeftButton | Qt::RightButton, Qt::NoModifier, 0, 3, 0x03 },
        { "Shift", Qt::NoButton, Qt::ShiftModifier, 1, 0, 0x04 },
        { "Ctrl with the left", Qt::LeftButton, Qt::ControlModifier, 2, 1, 0x09 },
        // Alt has a Shift code but no key flag; the keypad flag has neither.
        { "Alt", Qt::NoButton, Qt::AltModifier, 4, 0, 0x00 },
        { "keypad", Qt::NoButton, Qt::KeypadModifier, 0, 0, 0x00 },
        { "all three with the middle", Qt::MiddleButton,
            Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 7, 4, 0x1C },
        { "a back button counts for nothing", Qt::BackButton, Qt::NoModifier, 0, 0, 0x00 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shiftState(c.modifiers), c.shift) << c.what;
        EXPECT_EQ(mouseButtons(c.buttons), c.buttonCodes) << c.what;
        EXPECT_EQ(mouseKeyFlags(c.buttons, c.modifiers), c.flags) << c.what;
    }
    // The singular function takes one button, as a press or release names it, and agrees with the
    // codes that mouseButtons adds up.
    EXPECT_EQ(mouseButton(Qt::LeftButton), 1);
    EXPECT_EQ(mouseButton(Qt::RightButton), 2);
    EXPECT_EQ(mouseButton(Qt::MiddleButton), 4);
    EXPECT_EQ(mouseButton(Qt::BackButton), 0);
}
