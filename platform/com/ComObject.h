#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IUnknown.h"

#include <atomic>
#include <new>
#include <utility>

namespace platform::com {

// An object implementing the listed interfaces: QueryInterface walks each interface's chain of
// identifiers (so asking for IDispatch finds a dual interface that derives from it), the reference
// count is interlocked, and the last Release deletes the object. The count starts at 0; callers
// make objects with makeObject(), which hands out the first reference.
template <class First, class... Rest> class ComObject : public First, public Rest... {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    virtual ~ComObject() = default;

    HRESULT QueryInterface(REFIID riid, void** object) noexcept override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        void* found = nullptr;
        if (riid == IUnknown::iid)
            found = static_cast<First*>(this);
        else
            (void)((found = match<First>(riid)) || ... || (found = match<Rest>(riid)));
        if (!found)
            found = queryOther(riid);
        if (!found)
            return E_NOINTERFACE;
        AddRef();
        *object = found;
        return S_OK;
    }

    ULONG AddRef() noexcept override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }

    ULONG Release() noexcept override
    {
        const ULONG left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete this;
        return left;
    }

    // The object's identity: the IUnknown that QueryInterface returns.
    IUnknown* identity() { return static_cast<First*>(this); }

protected:
    // Interfaces answered beside the listed ones (an event interface id a sink stands for, say).
    // Returns the pointer to hand out, without a reference; null for none.
    virtual void* queryOther(REFIID) noexcept { return nullptr; }

private:
    template <class I> void* match(REFIID riid)
    {
        return interfaceChainHas<I>(riid) ? static_cast<I*>(this) : nullptr;
    }

    std::atomic<ULONG> refs_ { 0 };
};

// A new object with one reference held by the result; empty when memory runs out.
template <class T, class... Args> ComPtr<T> makeObject(Args&&... args) noexcept
{
    try {
        return ComPtr<T>(new T(std::forward<Args>(args)...));
    } catch (...) {
        return {};
    }
}

} // namespace platform::com
