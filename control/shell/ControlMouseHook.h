#pragma once

namespace platform::win {
struct MouseHookEvent;
}

namespace marvik {

// The control windows' mouse hook: tells each page view of this thread of a move or left-button
// release the view does not see itself (the pointer outside it, or over a window inside it), so
// that hover and tool tips end when the pointer leaves. Under the process-wide control lock.
void ControlMouseHook(const platform::win::MouseHookEvent& event);

} // namespace marvik
