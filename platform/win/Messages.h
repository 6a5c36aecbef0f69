#pragma once

#include <cstdint>

namespace platform::win {

// Message parameters keep the widths of the 32-bit platform the viewer was written for: wParam is
// an unsigned 32-bit word, lParam a signed one. Negative codes travel in them as their two's
// complement.
using WPARAM = std::uint32_t;
using LPARAM = std::int32_t;

// The first number free for a program's own messages.
inline constexpr unsigned WM_USER = 0x0400;
// The command a child window posts to its parent.
inline constexpr unsigned WM_COMMAND = 0x0111;

constexpr std::uint16_t loWord(std::uint32_t value)
{
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

constexpr std::uint16_t hiWord(std::uint32_t value)
{
    return static_cast<std::uint16_t>(value >> 16);
}

constexpr LPARAM makeLParam(std::uint16_t low, std::uint16_t high)
{
    return static_cast<LPARAM>(
        static_cast<std::uint32_t>(low) | static_cast<std::uint32_t>(high) << 16);
}

} // namespace platform::win
