/*
 * Keeps one change sink on whichever font object is current, with a nonzero cookie as the sign
 * that it is attached.
 */
#include "control/shell/CFontProperty.h"

#include "control/shell/CFontNotifySink.h"
#include "platform/com/LateBound.h"

namespace marvik {

using namespace platform::com;

CFontProperty::CFontProperty(CQuillonPro& control, DISPID dispid)
    : m_sink(makeObject<CFontNotifySink>(control, dispid))
{
}

CFontProperty::~CFontProperty()
{
    DetachSink();
    if (m_sink)
        m_sink->Disconnect();
}

void CFontProperty::Replace(ComPtr<IFont> font)
{
    // The cookie belongs to the old font, so it must be given back before m_font changes.
    DetachSink();
    m_font = std::move(font);
    AttachSink();
}

void CFontProperty::AttachSink()
{
    if (!m_font || !m_sink || m_cookie)
        return;
    // A failed advise leaves m_cookie at 0, so later detaching does nothing.
    DWORD cookie = 0;
    if (SUCCEEDED(adviseSink(m_font.get(), IPropertyNotifySink::iid,
            static_cast<IPropertyNotifySink*>(m_sink.get()), &cookie)))
        m_cookie = cookie;
}

void CFontProperty::DetachSink()
{
    if (!m_font || !m_cookie)
        return;
    unadviseSink(m_font.get(), IPropertyNotifySink::iid, m_cookie);
    m_cookie = 0;
}

} // namespace marvik
