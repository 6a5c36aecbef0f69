#pragma once

#include "platform/win/Messages.h"

namespace marvik {

// The private messages the page view has posted to its control window.

// The control window takes the keyboard focus (wParam 0, no record): a field's window lost it.
inline constexpr unsigned WM_PAGE_ACTIVATE = platform::win::WM_USER + 0xDE;

} // namespace marvik
