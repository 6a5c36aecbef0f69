#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/server/ModuleLock.h"

namespace platform::com {

// The class object of a class T (default-constructible, a ComObject): makes a T per request and
// hands out the asked interface. LockServer keeps the module locked.
template <class T> class ClassFactory : public ComObject<IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) noexcept override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        ComPtr<T> made = makeObject<T>();
        if (!made)
            return E_OUTOFMEMORY;
        return made->QueryInterface(riid, object);
    }

    HRESULT LockServer(BOOL lock) noexcept override
    {
        if (lock)
            ModuleLock::lock();
        else
            ModuleLock::unlock();
        return S_OK;
    }
};

} // namespace platform::com
