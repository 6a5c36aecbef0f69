/*
 * Keeps one atomic count, raised and lowered from different threads without a mutex; the unload
 * answer is S_OK only while that count reads 0.
 */
#include "platform/com/server/ModuleLock.h"

#include <atomic>

namespace platform::com {
namespace {

std::atomic<LONG> locks { 0 };

} // namespace

void ModuleLock::lock()
{
    locks.fetch_add(1, std::memory_order_relaxed);
}

void ModuleLock::unlock()
{
    locks.fetch_sub(1, std::memory_order_acq_rel);
}

LONG ModuleLock::count()
{
    return locks.load(std::memory_order_acquire);
}

HRESULT moduleCanUnloadNow()
{
    return ModuleLock::count() == 0 ? S_OK : S_FALSE;
}

} // namespace platform::com
