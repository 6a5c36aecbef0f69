/*
 * Decides whether a point lies in a rectangle, circle or polygon with integer arithmetic alone,
 * keeping no state between calls.
 */
#include "control/document/ImageMapHitTest.h"

#include "control/document/MapArea.h"

namespace marvik {

bool HitTestRect(int left, int top, int right, int bottom, int x, int y)
{
    return x >= left && x < right && y >= top && y < bottom;
}

bool HitTestCircle(int cx, int cy, int r, int x, int y)
{
    // Coordinates come from the page: square in 64 bits so large values cannot overflow.
    const std::int64_t dx = std::int64_t { x } - cx;
    const std::int64_t dy = std::int64_t { y } - cy;
    return std::int64_t { r } * r >= dx * dx + dy * dy;
}

bool HitTestPolygon(std::span<const std::int32_t> pairs, int x, int y)
{
    const std::size_t count = pairs.size() / 2;
    if (count == 0)
        return false;
    // Square 0,0 4,0 4,4 0,4 with point 2,2: the left edge passes left of the point and is
    // skipped, the right edge adds 1, so the point is hit.
    int winding = 0;
    std::int64_t px = pairs[2 * (count - 1)];
    std::int64_t py = pairs[2 * (count - 1) + 1];
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t vx = pairs[2 * i];
        const std::int64_t vy = pairs[2 * i + 1];
        // An end exactly at y counts as below the point, so a shared vertex gives no double
        // crossing, and a horizontal edge, which would divide by zero further down, is neither.
        const bool upward = py >= y && vy < y;
        const bool downward = py < y && vy >= y;
        if (upward || downward) {
            bool passesRight;
            if ((px >= x) != (vx >= x))
                passesRight = vx - (px - vx) * (vy - y) / (py - vy) >= x;
            else
                passesRight = px >= x;
            if (passesRight)
                winding += upward ? -1 : 1;
        }
        px = vx;
        py = vy;
    }
    return winding != 0;
}

bool HitTestPolygonArea(const MapArea& area, int x, int y)
{
    return HitTestPolygon(area.coords, x, y);
}

} // namespace marvik
