#pragma once

#include <algorithm>
#include <cstdint>

namespace marvik {

// The numbers layout takes from pages, kept within ranges where no sum or product can overflow.
// Attribute numbers reach layout as large as the parser saturates them (2^31 - 1): every length
// layout reads from an attribute (WIDTH, HEIGHT, HSPACE, VSPACE, BORDER, SIZE, CELLSPACING,
// CELLPADDING, the margins) is brought within 0..MaxLength pixels and every percentage within
// 0..MaxPercent; products are computed in 64 bits; and every position saturates at
// +-MaxPosition, so a rectangle's width and height (plain int differences) never overflow however
// many lines a page stacks.
inline constexpr int MaxLength = 32767;
inline constexpr int MaxPercent = 10000;
inline constexpr int MaxPosition = (1 << 30) - 1;

inline int ClampLength(std::int64_t pixels)
{
    return static_cast<int>(std::clamp<std::int64_t>(pixels, 0, MaxLength));
}

inline int ClampPercent(std::int64_t percent)
{
    return static_cast<int>(std::clamp<std::int64_t>(percent, 0, MaxPercent));
}

inline int SaturatePosition(std::int64_t position)
{
    return static_cast<int>(std::clamp<std::int64_t>(position, -MaxPosition, MaxPosition));
}

// A position moved by a distance.
inline int AddPosition(int position, std::int64_t distance)
{
    return SaturatePosition(position + distance);
}

// percent of a length, the percentage clamped first.
inline int PercentOf(std::int64_t length, int percent)
{
    return SaturatePosition(length * ClampPercent(percent) / 100);
}

} // namespace marvik
