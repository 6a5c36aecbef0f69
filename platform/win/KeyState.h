#pragma once

namespace platform::win {

// The Shift code (SHIFT_MASK, CTRL_MASK, ALT_MASK of platform/base/WinKeys.h) of the modifier keys
// held now, as the input handled so far tells it: Alt is down when the result has ALT_MASK.
int modifierKeysDown();

} // namespace platform::win
