/*
 * Receives events through Invoke and passes each to the handler stored for its dispid; the type
 * information and name lookups have nothing to offer.
 */
#include "platform/com/SinkDispatch.h"

namespace platform::com {

HRESULT SinkDispatch::GetTypeInfoCount(UINT* count) noexcept
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT SinkDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT SinkDispatch::GetIDsOfNames(REFIID, OLECHAR**, UINT count, LCID, DISPID* ids) noexcept
{
    for (UINT i = 0; ids && i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT SinkDispatch::Invoke(
    DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) noexcept
{
    // An empty function stored with on() counts as no handler.
    auto found = handlers_.find(id);
    if (found == handlers_.end() || !found->second)
        return S_OK;
    // Gives the handler valid arguments when the event came without any.
    DISPPARAMS none;
    EventArgs args(params ? *params : none);
    try {
        // Copied so that a handler may replace itself.
        Handler handler = found->second;
        handler(args);
    } catch (...) {
        // Exceptions must not leave a noexcept method, where they would end the program.
        return E_FAIL;
    }
    return S_OK;
}

void* SinkDispatch::queryOther(REFIID riid) noexcept
{
    // The event interface is answered with the IDispatch pointer, since its events all arrive
    // through Invoke.
    return riid == eventIid_ ? static_cast<IDispatch*>(this) : nullptr;
}

} // namespace platform::com
