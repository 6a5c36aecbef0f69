/*
 * Answers a control's questions to its container. The control reads an ambient property by calling
 * Invoke with a fixed DISPID, and the answer comes from what the setters stored earlier. Type
 * information and lookup by name are declined, so the numeric id is the one way in.
 */
#include "platform/com/AmbientClientSite.h"

namespace platform::com {

HRESULT AmbientClientSite::SaveObject() noexcept
{
    ++saveRequests_;
    return S_OK;
}

HRESULT AmbientClientSite::ShowObject() noexcept
{
    ++showRequests_;
    return S_OK;
}

HRESULT AmbientClientSite::GetTypeInfoCount(UINT* count) noexcept
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT AmbientClientSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT AmbientClientSite::GetIDsOfNames(REFIID, OLECHAR**, UINT count, LCID, DISPID* ids) noexcept
{
    // The ids are filled in although the call fails, so a caller that reads them finds no stale
    // numbers.
    for (UINT i = 0; ids && i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT AmbientClientSite::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
    VARIANT* result, EXCEPINFO*, UINT*) noexcept
{
    if (!(flags & DISPATCH_PROPERTYGET))
        return DISP_E_MEMBERNOTFOUND;
    if (params && params->cArgs)
        return DISP_E_BADPARAMCOUNT;
    if (!result)
        return E_POINTER;
    Variant value;
    switch (id) {
    case DISPID_AMBIENT_FONT:
        if (!font_)
            return DISP_E_MEMBERNOTFOUND;
        value = Variant::dispatch(font_.get());
        break;
    case DISPID_AMBIENT_USERMODE:
        value = Variant::boolean(userMode_);
        break;
    case DISPID_AMBIENT_BACKCOLOR:
        if (!hasBackColor_)
            return DISP_E_MEMBERNOTFOUND;
        // The cast keeps all 32 bits: a system colour such as 0x80000005 travels as a negative
        // LONG.
        value = Variant::i4(static_cast<LONG>(backColor_));
        break;
    case DISPID_AMBIENT_FORECOLOR:
        if (!hasForeColor_)
            return DISP_E_MEMBERNOTFOUND;
        value = Variant::i4(static_cast<LONG>(foreColor_));
        break;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
    // The result is touched only once a value is ready, so a refused property leaves it as it was.
    // It must come in as an initialised VARIANT, because VariantClear goes by its type.
    VariantClear(result);
    value.detach(result);
    return S_OK;
}

} // namespace platform::com
