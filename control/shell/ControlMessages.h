#pragma once

#include "platform/win/Messages.h"

namespace marvik {

// A title-bar button saw the mouse: wParam its command id, whose text becomes the status text,
// lParam its left edge in control coordinates, where its tool tip shows.
inline constexpr unsigned WM_STATUS_TEXT_BY_ID = platform::win::WM_USER + 0xE5;

} // namespace marvik
