#pragma once

namespace platform::forms {

// Suspends painting across the program, as locking the desktop window's updates does: while
// suspended no window of the program repaints, those shown meanwhile included; resuming repaints
// every window, so what changed meanwhile shows. Not nested: one resume ends any number of
// suspends, and resuming while nothing is suspended does nothing.
void SuspendPainting();
void ResumePainting();

} // namespace platform::forms
