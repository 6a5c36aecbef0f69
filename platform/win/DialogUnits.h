#pragma once

#include "platform/base/Rect.h"

namespace platform::win {

class Dc;

// Dialog units of a font: a horizontal unit is a quarter of the font's average character width,
// a vertical unit an eighth of its height, as the platform lays dialogs out.
struct DialogBaseUnits {
    int x = 0;
    int y = 0;
};

// The base units of the font selected in the context: the average width of the 52 letters of the
// alphabet, rounded, and tmHeight.
DialogBaseUnits dialogBaseUnits(Dc& dc);
// A rectangle in dialog units in pixels.
base::Rect mapDialogRect(const base::Rect& rect, DialogBaseUnits units);

} // namespace platform::win
