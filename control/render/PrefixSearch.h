#pragma once

namespace marvik {

// The shortest prefix of a run, 1 to length characters, whose width reaches distance; length when
// none does. width(k) is the width of the first k characters, which never decreases as k grows
// (fonts are made without kerning and tabs only advance), so a binary search finds the prefix the
// walk over every length finds, with a logarithmic number of measurements.
template <typename Width> int FirstPrefixReaching(int length, int distance, Width&& width)
{
    int low = 1;
    int high = length;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (width(middle) >= distance)
            high = middle;
        else
            low = middle + 1;
    }
    return length > 0 ? low : 0;
}

// The same by measuring 1, 2, 3, ... characters in turn.
template <typename Width> int FirstPrefixReachingByWalk(int length, int distance, Width&& width)
{
    for (int k = 1; k <= length; ++k) {
        if (width(k) >= distance)
            return k;
    }
    return length;
}

} // namespace marvik
