/*
 * Answers class-factory calls without making an object: creation fails, and server locks are
 * passed on to ModuleLock.
 */
#include "control/shell/PropertyPagePlaceholderFactory.h"

#include "platform/com/server/ModuleLock.h"

namespace marvik {

using namespace platform::com;

HRESULT PropertyPagePlaceholderFactory::CreateInstance(
    IUnknown* /*outer*/, REFIID /*riid*/, void** object) noexcept
{
    // COM wants the output cleared even when creation fails, so the pointer is checked first.
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return E_NOTIMPL;
}

HRESULT PropertyPagePlaceholderFactory::LockServer(BOOL lock) noexcept
{
    if (lock)
        ModuleLock::lock();
    else
        ModuleLock::unlock();
    return S_OK;
}

} // namespace marvik
