/*
 * Forwards a font's change to the control while still connected, and answers S_OK in every case.
 */
#include "control/shell/CFontNotifySink.h"

#include "control/shell/CQuillonPro.h"

namespace marvik {

using namespace platform::com;

HRESULT CFontNotifySink::OnChanged(DISPID) noexcept
{
    if (m_control)
        m_control->OnFontChanged(m_property);
    return S_OK;
}

HRESULT CFontNotifySink::OnRequestEdit(DISPID) noexcept
{
    return S_OK;
}

} // namespace marvik
