#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IFont.h"

namespace marvik {

class CFontNotifySink;
class CQuillonPro;

// One font property of the control: its font object (null when none) and the connection of the
// control's change sink to it. The sink is taken off an object before the object is let go, and
// off whatever object is left when the property goes, its pointer back cleared.
class CFontProperty {
public:
    CFontProperty(CQuillonPro& control, platform::com::DISPID dispid);
    ~CFontProperty();
    CFontProperty(const CFontProperty&) = delete;
    CFontProperty& operator=(const CFontProperty&) = delete;

    platform::com::IFont* font() const { return m_font.get(); }
    // Detaches the sink from the old object, lets the old object go, keeps the new one (null
    // allowed) and attaches the sink to it.
    void Replace(platform::com::ComPtr<platform::com::IFont> font);
    // Takes the sink off the object, which the property keeps.
    void DetachSink();

private:
    void AttachSink();

    platform::com::ComPtr<platform::com::IFont> m_font;
    platform::com::ComPtr<CFontNotifySink> m_sink;
    platform::com::DWORD m_cookie = 0; // 0: not attached
};

} // namespace marvik
