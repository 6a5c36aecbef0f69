#pragma once

#include <cstdint>
#include <span>

namespace marvik {

struct MapArea;

// Geometric tests of image-map areas, in image pixels with y growing downwards.

// Left and top inclusive, right and bottom exclusive.
bool HitTestRect(int left, int top, int right, int bottom, int x, int y);
// Inside or on the circle.
bool HitTestCircle(int cx, int cy, int r, int x, int y);
// Non-zero winding over the points given as x, y pairs (a trailing odd value is ignored); no
// points hit nothing.
bool HitTestPolygon(std::span<const std::int32_t> pairs, int x, int y);
bool HitTestPolygonArea(const MapArea& area, int x, int y);

} // namespace marvik
