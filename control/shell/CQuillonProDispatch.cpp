#include "control/shell/CQuillonPro.h"

#include "control/shell/QuillonProTable.h"
#include "control/shell/QuillonPropertyTable.h"

namespace marvik {

using namespace platform::com;

namespace {

// A colour put's argument given as a signed number: its 32 bits as the OLE_COLOR the interface
// declares. Containers pass colours as longs, and a system colour (bit 31 set) would not survive
// the unsigned coercion.
bool signedColour(DISPID id, WORD flags, const DISPPARAMS* params)
{
    if (!(flags & DISPATCH_PROPERTYPUT) || !params || params->cArgs != 1 || !params->rgvarg)
        return false;
    const PropertyRow* row = FindPropertyRow(id);
    if (!row || row->getType != VT_UI4)
        return false;
    const VARIANT& arg = params->rgvarg[0];
    return arg.vt == VT_I4 || arg.vt == VT_INT || arg.vt == VT_I2 || arg.vt == (VT_I4 | VT_BYREF);
}

ULONG colourBits(const VARIANT& arg)
{
    if (arg.vt == (VT_I4 | VT_BYREF))
        return static_cast<ULONG>(*arg.plVal);
    return static_cast<ULONG>(arg.vt == VT_I2 ? LONG(arg.iVal) : arg.lVal);
}

} // namespace

HRESULT CQuillonPro::Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
    VARIANT* result, EXCEPINFO* exception, UINT* argError) noexcept
{
    const ComPtr<IUnknown> hold(identity());
    if (!signedColour(id, flags, params))
        return DispatchObject::Invoke(id, riid, lcid, flags, params, result, exception, argError);
    VARIANT colour;
    colour.vt = VT_UI4;
    colour.ulVal = colourBits(params->rgvarg[0]);
    DISPPARAMS unsignedParams = *params;
    unsignedParams.rgvarg = &colour;
    return DispatchObject::Invoke(
        id, riid, lcid, flags, &unsignedParams, result, exception, argError);
}

const DispatchTable& CQuillonPro::dispatchTable() const noexcept
{
    return QuillonProTable();
}

} // namespace marvik
