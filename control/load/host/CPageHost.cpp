/*
 * Advances the atomic handle counter without a lock, wrapping before it overflows.
 */
#include "control/load/host/CPageHost.h"

#include <limits>

namespace marvik {

ObjectHandle CPageHost::NewObjectHandle()
{
    ObjectHandle last = m_lastHandle.load();
    ObjectHandle next;
    // A failed exchange reloads last, so next is computed afresh.
    do {
        next = last == std::numeric_limits<ObjectHandle>::max() ? 1 : last + 1;
    } while (!m_lastHandle.compare_exchange_weak(last, next));
    return next;
}

} // namespace marvik
