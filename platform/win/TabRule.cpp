#include "platform/win/TabRule.h"

namespace platform::win {

int tabStepOf(int averageCharWidth)
{
    return 8 * averageCharWidth;
}

int nextTabStop(int x, int origin, int step)
{
    if (step <= 0)
        return x;
    const long long from = static_cast<long long>(x) - origin;
    // Floor division, so a piece that starts left of its origin still finds the stops there.
    long long stops = from / step;
    if (from % step != 0 && from < 0)
        --stops;
    return static_cast<int>(origin + (stops + 1) * step);
}

} // namespace platform::win
