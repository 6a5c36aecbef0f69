#pragma once

namespace platform::forms {

inline constexpr unsigned MOUSEEVENTF_MOVE = 0x0001;
inline constexpr unsigned MOUSEEVENTF_LEFTDOWN = 0x0002;
inline constexpr unsigned MOUSEEVENTF_LEFTUP = 0x0004;
inline constexpr unsigned MOUSEEVENTF_RIGHTDOWN = 0x0008;
inline constexpr unsigned MOUSEEVENTF_RIGHTUP = 0x0010;
inline constexpr unsigned MOUSEEVENTF_MIDDLEDOWN = 0x0020;
inline constexpr unsigned MOUSEEVENTF_MIDDLEUP = 0x0040;
inline constexpr unsigned MOUSEEVENTF_ABSOLUTE = 0x8000;

// Synthetic mouse input, as the program hands it to the system: a move, then the button changes in
// the order of their bits. It reaches the program's own windows only (no desktop-wide input exists
// under Wayland or the offscreen platform). A move puts the pointer at dx, dy: with
// MOUSEEVENTF_ABSOLUTE in units of 0 to 65535 across the screen (Screen's size in pixels), else
// pixels away from where it is. Each press and release is posted to the visible widget under the
// pointer (none when no window of the program is there) and arrives when events next run.
void SendMouseInput(unsigned flags, int dx, int dy);

} // namespace platform::forms
