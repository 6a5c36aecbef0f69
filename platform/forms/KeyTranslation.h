#pragma once

// Internal to the forms runtime: Qt's keys, modifiers and buttons as the forms' events report them.
// The numbers come from the base library's table (platform/base/WinKeys.h), which Marvik3 shares.

#include <Qt>

class QKeyEvent;

namespace platform::forms {

// The Windows virtual-key code of a key event (keypad digits 96-105, either Shift 16); 0 for a key
// that has none.
int virtualKey(const QKeyEvent& event);
// The KeyPress character of a key event (Enter 13, Backspace 8, Escape 27, the typed character in
// the Windows-1252 code page); 0 when the key types none.
int keyAscii(const QKeyEvent& event);
// The key event that types a KeyPress character.
int qtKeyForAscii(int ascii);
int shiftState(Qt::KeyboardModifiers modifiers);
int mouseButton(Qt::MouseButton button);
int mouseButtons(Qt::MouseButtons buttons);

} // namespace platform::forms
