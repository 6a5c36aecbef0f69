/*
 * Averages the letter widths of the font selected in a context, then scales dialog-unit rectangles
 * by the result, rounding each edge on its own.
 */
#include "platform/win/DialogUnits.h"

#include "platform/win/Dc.h"

#include <cmath>

namespace platform::win {
namespace {

int scaled(int value, int numerator, int denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

} // namespace

DialogBaseUnits dialogBaseUnits(Dc& dc)
{
    const int letters = dc.textExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").cx;
    // Halves with rounding up: 338 pixels over 26 pairs give 13, and (13 + 1) / 2 gives 7.
    return { (letters / 26 + 1) / 2, dc.textMetrics().tmHeight };
}

base::Rect mapDialogRect(const base::Rect& rect, DialogBaseUnits units)
{
    return { scaled(rect.left, units.x, 4), scaled(rect.top, units.y, 8),
        scaled(rect.right, units.x, 4), scaled(rect.bottom, units.y, 8) };
}

} // namespace platform::win
