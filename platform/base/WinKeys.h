#pragma once

#include <Qt>

// Qt's keys, modifiers and mouse buttons as the platform numbers them: virtual-key codes, the Shift
// code of key and mouse events, the button codes of mouse events and the key flags of mouse
// messages. Both programs report these numbers to their own code and to each other.
namespace platform::base {

// Virtual-key codes
inline constexpr int VK_BACK = 8;
inline constexpr int VK_TAB = 9;
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_SHIFT = 16;
inline constexpr int VK_CONTROL = 17;
inline constexpr int VK_MENU = 18; // Alt
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_SPACE = 32;
inline constexpr int VK_PRIOR = 33; // Page Up
inline constexpr int VK_NEXT = 34; // Page Down
inline constexpr int VK_END = 35;
inline constexpr int VK_HOME = 36;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_INSERT = 45;
inline constexpr int VK_DELETE = 46;
inline constexpr int VK_0 = 48; // main-keyboard digits 48-57
inline constexpr int VK_A = 65; // letters 65-90
inline constexpr int VK_NUMPAD0 = 96; // keypad digits 96-105
inline constexpr int VK_F1 = 112; // F1-F12 112-123

// The Shift code of key and mouse events
inline constexpr int SHIFT_MASK = 1;
inline constexpr int CTRL_MASK = 2;
inline constexpr int ALT_MASK = 4;

// The button codes of mouse events
inline constexpr int LEFT_BUTTON = 1;
inline constexpr int RIGHT_BUTTON = 2;
inline constexpr int MIDDLE_BUTTON = 4;

// The key flags of mouse messages: the buttons held and Shift and Ctrl
inline constexpr unsigned MK_LBUTTON = 0x01;
inline constexpr unsigned MK_RBUTTON = 0x02;
inline constexpr unsigned MK_SHIFT = 0x04;
inline constexpr unsigned MK_CONTROL = 0x08;
inline constexpr unsigned MK_MBUTTON = 0x10;

// The virtual-key code of a Qt key; the keypad flag of modifiers tells keypad digits from the main
// keyboard's. 0 for a key that has none.
int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
// SHIFT_MASK, CTRL_MASK and ALT_MASK of the modifiers held.
int shiftState(Qt::KeyboardModifiers modifiers);
// LEFT_BUTTON, RIGHT_BUTTON or MIDDLE_BUTTON; 0 for other buttons.
int mouseButton(Qt::MouseButton button);
// The button codes of every button held.
int mouseButtons(Qt::MouseButtons buttons);
// The MK flags of a mouse message: the buttons held and Shift and Ctrl.
unsigned mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

} // namespace platform::base
