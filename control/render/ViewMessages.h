#pragma once

#include "platform/win/Messages.h"

namespace marvik {

// The private messages the page view has posted to its control window.

// The control window takes the keyboard focus (wParam 0, no record): a field's window lost it.
inline constexpr unsigned WM_PAGE_ACTIVATE = platform::win::WM_USER + 0xDE;
// The same message with a ViewRequest: a click, a scroll or a form command in the view; wParam 2
// asks for the context menu, -1 follows a line scroll by a bar, 0 everything else.
inline constexpr unsigned WM_VIEW_REQUEST = WM_PAGE_ACTIVATE;
// A HoverInfo: the link or its title under the mouse changed (wParam 0).
inline constexpr unsigned WM_VIEW_HOVER = platform::win::WM_USER + 0xDF;
// A MouseInfo each: wParam the button (1 left, 2 right, 4 middle), 0 for a move.
inline constexpr unsigned WM_VIEW_MOUSEDOWN = platform::win::WM_USER + 0xE0;
inline constexpr unsigned WM_VIEW_MOUSEUP = platform::win::WM_USER + 0xE1;
inline constexpr unsigned WM_VIEW_MOUSEMOVE = platform::win::WM_USER + 0xE2;

} // namespace marvik
