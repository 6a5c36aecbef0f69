/*
 * Holds the process's recursive mutex as a function-local static, whose construction C++ makes
 * thread-safe.
 */
#include "control/shell/ProcessControlLock.h"

namespace marvik {

std::recursive_mutex& ProcessControlLock()
{
    static std::recursive_mutex lock;
    return lock;
}

} // namespace marvik
