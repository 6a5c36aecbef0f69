#pragma once

#include "platform/com/ComTypes.h"

// Moving the mouse pointer and pressing its buttons by synthetic input, in the screen's pixels and
// in the absolute units (0 to 65535 across the screen) that the input takes.
namespace velmora {

void GetScreenSize(int& width, int& height);
// A pixel position in absolute units: 65535 / the screen's extent * the position, halves to even.
// Error 6 (Overflow) when the result has no 32-bit value.
int PixelToMouseX(int x);
int PixelToMouseY(int y);
void MoveMouseTo(int x, int y);
// Puts the pointer at the centre of a window (a widget's handle of the component layer): false for
// a handle of no widget, or a centre off the screen. A hidden widget has the rectangle it would
// occupy.
bool MoveMouseToWindow(platform::com::OLE_HANDLE windowHandle);
// 0 left, 1 right, 2 middle: pressed and released where the pointer is. False for any other value.
bool MouseClick(int button);

} // namespace velmora
