#pragma once

#include "platform/win/Messages.h"

namespace marvik {

// The private messages a page posts to its control window. Each carries a counted reference to
// the page (a CHtmlPage), which the handler releases.

// wParam the page's new load status (LoadStates.h).
inline constexpr unsigned WM_PAGE_STATUS = platform::win::WM_USER + 0xDD;
// A page loaded on a worker is handed back: it requests its frame pages and embedded objects.
inline constexpr unsigned WM_FRAME_LOADED = platform::win::WM_USER + 0xE8;

} // namespace marvik
