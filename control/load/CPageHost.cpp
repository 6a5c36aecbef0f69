/*
 * Hands out item handles without a lock and makes the page's layout driver.
 */
#include "control/load/CPageHost.h"

#include "control/load/CPageLayoutDriver.h"

#include <limits>

namespace marvik {

ObjectHandle CPageHost::NewObjectHandle()
{
    ObjectHandle last = m_lastHandle.load();
    ObjectHandle next;
    // A failed exchange reloads last, so next is computed again from the current value.
    do {
        next = last == std::numeric_limits<ObjectHandle>::max() ? 1 : last + 1;
    } while (!m_lastHandle.compare_exchange_weak(last, next));
    return next;
}

std::unique_ptr<CPageLayout> CPageHost::CreatePageLayout(CHtmlPage& page)
{
    return std::make_unique<CPageLayoutDriver>(page);
}

} // namespace marvik
