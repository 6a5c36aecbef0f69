#pragma once

namespace marvik {

// The control's compiled-in bitmaps, resources of type "BITMAP": each is a DIB (header, colour
// table, rows) without the file header of a bitmap file.
constexpr const char* BitmapType = "BITMAP";
// An 8-bit DIB whose first 216 colours are the web-safe cube: red, green and blue each 0, 51, ...
// 255, red changing slowest. The shared palette's default is made from them.
constexpr int SharedPaletteBitmapId = 415;

// Adds the compiled-in bitmaps to the resource registry; calling it again changes nothing.
void registerBitmaps();

} // namespace marvik
