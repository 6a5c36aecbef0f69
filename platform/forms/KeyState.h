#pragma once

namespace platform::forms {

// Whether a key is held down now, by its virtual-key code (vbKeyShift for either Shift key), as the
// key events the program received tell it.
bool KeyIsDown(int virtualKey);

// Tests: forgets every key held.
void ResetKeyState();

} // namespace platform::forms
