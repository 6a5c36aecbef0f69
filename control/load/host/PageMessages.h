#pragma once

#include "platform/win/Messages.h"

namespace marvik {

// The private messages pages and embedded objects post to their control window. Each carries a
// counted reference to the poster (a CHtmlPage, a CEmbeddedObject), which the handler releases.

// wParam the page's new load status (LoadStates.h).
inline constexpr unsigned WM_PAGE_STATUS = platform::win::WM_USER + 0xDD;
// wParam an embedded object's new load status; the reference is to the object.
inline constexpr unsigned WM_OBJECT_STATUS = platform::win::WM_USER + 0xE4;
// After a relayout: wParam the percentage of the page's body received (-1 when its length is not
// known, 0 once everything is there), lParam the page's object handle; no reference.
inline constexpr unsigned WM_PAGE_PROGRESS = platform::win::WM_USER + 0xE6;
// wParam the window handle (platform::com::windowHandle) of the form field's window that takes the
// keyboard focus; no reference. The handler looks the window up and skips one already gone.
inline constexpr unsigned WM_FOCUS_CHILD = platform::win::WM_USER + 0xE7;
// A page loaded on a worker is handed back: it requests its frame pages and embedded objects.
inline constexpr unsigned WM_FRAME_LOADED = platform::win::WM_USER + 0xE8;

} // namespace marvik
