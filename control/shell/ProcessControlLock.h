#pragma once

#include <mutex>

namespace marvik {

// The one lock of the process around what every control shares: the window count, the shared
// tables, the hook, the view registry and the object-handle counters. Made on first use and kept
// until the process ends, so that a container may ask for an object handle before any control
// window exists, and after the last one has gone. Re-entrant, as a critical section is.
std::recursive_mutex& ProcessControlLock();

} // namespace marvik
