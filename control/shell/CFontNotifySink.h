#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/IPropertyNotifySink.h"

namespace marvik {

class CQuillonPro;

// The control's sink on one of its font objects. A font reports a change with the dispid of its own
// member (its size is 2, which a container would read as BevelStyleOuter), so each font property
// has a sink of its own that passes the change on under the property's dispid. The pointer back is
// plain: the control clears it when it goes, and a font that outlives the control then calls
// nothing.
class CFontNotifySink : public platform::com::ComObject<platform::com::IPropertyNotifySink> {
public:
    CFontNotifySink(CQuillonPro& control, platform::com::DISPID property)
        : m_control(&control)
        , m_property(property)
    {
    }

    void Disconnect() { m_control = nullptr; }

    platform::com::HRESULT OnChanged(platform::com::DISPID id) noexcept override;
    // A font's edits are always allowed.
    platform::com::HRESULT OnRequestEdit(platform::com::DISPID id) noexcept override;

private:
    CQuillonPro* m_control;
    platform::com::DISPID m_property;
};

} // namespace marvik
