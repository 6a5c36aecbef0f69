#pragma once

#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::win {

// A pixel of a DIB's blue, green and red bytes as an opaque colour (0xFFRRGGBB).
inline QRgb opaqueFromBgr(const std::uint8_t* pixel)
{
    return 0xFF000000u | static_cast<QRgb>(pixel[2]) << 16 | static_cast<QRgb>(pixel[1]) << 8
        | pixel[0];
}

// Turns count pixels of a DIB's row into opaque colours: 24-bit pixels (blue, green, red) or
// 32-bit ones (blue, green, red, unused). Reads nothing past the count's pixels.
using Widen = void (*)(const std::uint8_t* in, QRgb* out, std::size_t count);

// The loops this processor runs, the fastest first and the plain one last: rows drawn at their
// own size are widened as fast as the processor goes.
std::span<const Widen> widenings24();
std::span<const Widen> widenings32();

} // namespace platform::win
