/*
 * Answers the questions a COM container asks about the control's size, status, event interface and
 * connection points. The extent lives in m_extentX and m_extentY, which SetExtent writes and
 * GetExtent returns. Close, ambient changes and event freezing are accepted without effect, and
 * class information and enumeration are declined with E_NOTIMPL.
 */
#include "control/shell/CQuillonPro.h"

#include "control/shell/CQuillonEvents.h"
#include "control/shell/QuillonIds.h"

namespace marvik {

using namespace platform::com;

HRESULT CQuillonPro::Close(DWORD) noexcept
{
    return S_OK;
}

HRESULT CQuillonPro::SetExtent(DWORD aspect, SIZEL* size) noexcept
{
    if (!size)
        return E_POINTER;
    if (aspect != DVASPECT_CONTENT)
        return E_INVALIDARG;
    // An equal extent leaves the dirty flag alone, so a container that repeats the size causes no
    // needless save.
    if (size->cx != m_extentX || size->cy != m_extentY)
        m_dirty = true;
    m_extentX = size->cx;
    m_extentY = size->cy;
    return S_OK;
}

HRESULT CQuillonPro::GetExtent(DWORD aspect, SIZEL* size) noexcept
{
    if (!size)
        return E_POINTER;
    if (aspect != DVASPECT_CONTENT)
        return E_INVALIDARG;
    size->cx = m_extentX;
    size->cy = m_extentY;
    return S_OK;
}

HRESULT CQuillonPro::GetMiscStatus(DWORD, DWORD* status) noexcept
{
    if (!status)
        return E_POINTER;
    *status = MiscStatus;
    return S_OK;
}

HRESULT CQuillonPro::OnAmbientPropertyChange(DISPID) noexcept
{
    return S_OK;
}

HRESULT CQuillonPro::FreezeEvents(BOOL) noexcept
{
    return S_OK;
}

HRESULT CQuillonPro::GetClassInfo(ITypeInfo** info) noexcept
{
    // COM expects an out pointer to be null when the call fails.
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT CQuillonPro::GetGUID(DWORD kind, GUID* guid) noexcept
{
    if (!guid)
        return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
        *guid = GUID_NULL;
        return E_INVALIDARG;
    }
    *guid = IID_IQuillonProEvents;
    return S_OK;
}

HRESULT CQuillonPro::InterfaceSupportsErrorInfo(REFIID) noexcept
{
    return S_FALSE;
}

HRESULT CQuillonPro::EnumConnectionPoints(IUnknown** enumerator) noexcept
{
    if (enumerator)
        *enumerator = nullptr;
    return E_NOTIMPL;
}

HRESULT CQuillonPro::FindConnectionPoint(REFIID riid, IConnectionPoint** point) noexcept
{
    const HRESULT hr = ConnectionPoint::find(m_events->point(), riid, point);
    // Only the answer that this point has another interface leads on to the notification point;
    // success or any other error is final.
    if (hr != CONNECT_E_NOCONNECTION)
        return hr;
    return ConnectionPoint::find(m_notifyPoint.get(), riid, point);
}

} // namespace marvik
