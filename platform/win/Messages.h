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

// Mouse messages: wParam the MK flags (platform/base/WinKeys.h), lParam the client point as two
// signed 16-bit words (x low, y high).
inline constexpr unsigned WM_MOUSEMOVE = 0x0200;
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;
inline constexpr unsigned WM_LBUTTONUP = 0x0202;
inline constexpr unsigned WM_RBUTTONDOWN = 0x0204;
inline constexpr unsigned WM_RBUTTONUP = 0x0205;
inline constexpr unsigned WM_MBUTTONDOWN = 0x0207;
inline constexpr unsigned WM_MBUTTONUP = 0x0208;

constexpr bool isMouseMessage(unsigned message)
{
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP;
}

constexpr std::uint16_t loWord(std::uint32_t value)
{
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

constexpr std::uint16_t hiWord(std::uint32_t value)
{
    return static_cast<std::uint16_t>(value >> 16);
}

// The coordinates of a point packed into lParam.
constexpr int xOfLParam(LPARAM value)
{
    return static_cast<std::int16_t>(loWord(static_cast<std::uint32_t>(value)));
}

constexpr int yOfLParam(LPARAM value)
{
    return static_cast<std::int16_t>(hiWord(static_cast<std::uint32_t>(value)));
}

constexpr LPARAM makeLParam(std::uint16_t low, std::uint16_t high)
{
    return static_cast<LPARAM>(
        static_cast<std::uint32_t>(low) | static_cast<std::uint32_t>(high) << 16);
}

} // namespace platform::win
