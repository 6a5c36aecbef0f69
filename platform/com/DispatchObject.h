#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/DispatchTable.h"

namespace platform::com {

// An object whose dual interface I (first in the list) is driven by a member table: the IDispatch
// members come from the table, the thunks are called on the object as an I.
template <class I, class... Rest> class DispatchObject : public ComObject<I, Rest...> {
public:
    HRESULT GetTypeInfoCount(UINT* count) noexcept override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }

    // Type information is the member table (dispatchTable()), not an object.
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept override
    {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }

    HRESULT GetIDsOfNames(REFIID, OLECHAR** names, UINT count, LCID, DISPID* ids) noexcept override
    {
        return dispatchTable().getIDsOfNames(names, count, ids);
    }

    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
        EXCEPINFO*, UINT* argError) noexcept override
    {
        return dispatchTable().invoke(dispatchTarget(), id, flags, params, result, argError);
    }

protected:
    virtual const DispatchTable& dispatchTable() const noexcept = 0;
    // What the thunks are called on; an object whose dispinterface has no members of its own (a
    // font's IFontDisp) points them at the interface that has them.
    virtual void* dispatchTarget() noexcept { return static_cast<I*>(this); }
};

} // namespace platform::com
