#pragma once

#include "control/shell/tests/ControlFixture.h"
#include "platform/com/AmbientClientSite.h"
#include "platform/com/ComObject.h"
#include "platform/com/IFont.h"
#include "platform/com/IPropertyNotifySink.h"
#include "platform/com/SinkDispatch.h"

#include <string>
#include <vector>

namespace marvik::testing {

// A container's property-notify sink: records the dispids of changes and edit requests, and
// refuses edits while `refuse` is set.
class NotifyRecorder : public platform::com::ComObject<platform::com::IPropertyNotifySink> {
public:
    std::vector<platform::com::DISPID> changed;
    std::vector<platform::com::DISPID> requested;
    bool refuse = false;

    platform::com::HRESULT OnChanged(platform::com::DISPID id) noexcept override;
    platform::com::HRESULT OnRequestEdit(platform::com::DISPID id) noexcept override;
};

// One event as a sink saw it: its dispid and each argument in declaration order, as "I2 1",
// "I4 7", "BSTR& 'text'", "BOOL& 0", "I2& 65" (a trailing & for one passed by reference).
struct EventCall {
    platform::com::DISPID id;
    std::vector<std::string> args;
    bool operator==(const EventCall&) const = default;
};

// A sink for the control's events that records every one of the fourteen.
platform::com::ComPtr<platform::com::SinkDispatch> recordingSink(std::vector<EventCall>& calls);

// A container around the control: its client site (with an ambient font when given), an event
// sink recording every event, and a property-notify sink, each connected.
struct SitedHost {
    explicit SitedHost(platform::com::IFont* ambientFont = nullptr);

    std::vector<EventCall> calls;
    ControlUnderTest t;
    platform::com::ComPtr<platform::com::AmbientClientSite> site;
    platform::com::ComPtr<platform::com::SinkDispatch> sink;
    platform::com::ComPtr<NotifyRecorder> notify;

    // Connects one more event sink, after the ones before it.
    void connect(platform::com::SinkDispatch* other);
    // A font property's object, by name, as IFont; null for none.
    platform::com::ComPtr<platform::com::IFont> font(std::string_view name) const;
};

// A new font object of that face and size in points.
platform::com::ComPtr<platform::com::IFont> makeFont(const char16_t* face, int points);
// A font's face and size as "Face 9pt"; "none" for null.
std::string faceAndSize(platform::com::IFont* font);

} // namespace marvik::testing
