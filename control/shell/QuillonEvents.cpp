#include "control/shell/QuillonEvents.h"

#include "control/shell/QuillonIds.h"
#include "platform/com/DispatchTable.h"

#include <vector>

namespace marvik {

using namespace platform::com;

namespace {

constexpr VARTYPE TextRef = VT_BSTR | VT_BYREF;

DispatchParam in(const char* name, VARTYPE type)
{
    const bool byRef = type & VT_BYREF;
    return { name, type,
        static_cast<std::uint8_t>(byRef ? PARAMFLAG_FIN | PARAMFLAG_FOUT : PARAMFLAG_FIN) };
}

DispatchMember event(const char* name, DISPID dispid, std::vector<DispatchParam> params)
{
    return { name, dispid, DISPATCH_METHOD, std::move(params), nullptr };
}

std::vector<DispatchParam> mouseParams()
{
    return { in("Button", VT_I2), in("Shift", VT_I2), in("x", VT_I4), in("y", VT_I4) };
}

std::vector<DispatchMember> eventMembers()
{
    return {
        event("BeforeNavigate", DISPID_EV_BEFORENAVIGATE,
            { in("URL", TextRef), in("mFlags", VT_I4), in("nHandle", VT_I4),
                in("TargetName", TextRef), in("TextToPost", TextRef), in("ExtraHeaders", TextRef),
                in("Cancel", VT_BOOL | VT_BYREF) }),
        event("DoGetImage", DISPID_EV_DOGETIMAGE,
            { in("ImageURL", TextRef), in("Cancel", VT_BOOL | VT_BYREF) }),
        event("FocusPageChange", DISPID_EV_FOCUSPAGECHANGE,
            { in("URL", TextRef), in("nHandle", VT_I4) }),
        event("HyperlinkTransition", DISPID_EV_HYPERLINKTRANSITION,
            { in("URL", TextRef), in("IsOverLink", VT_I2) }),
        event(
            "KeyDown", DISPID_EV_KEYDOWN, { in("KeyCode", VT_I2 | VT_BYREF), in("Shift", VT_I2) }),
        event("KeyUp", DISPID_EV_KEYUP, { in("KeyCode", VT_I2 | VT_BYREF), in("Shift", VT_I2) }),
        event("LayoutComputed", DISPID_EV_LAYOUTCOMPUTED,
            { in("URL", TextRef), in("nHandle", VT_I4), in("Partial", VT_I2) }),
        event("MouseDown", DISPID_EV_MOUSEDOWN, mouseParams()),
        event("MouseMove", DISPID_EV_MOUSEMOVE, mouseParams()),
        event("MouseUp", DISPID_EV_MOUSEUP, mouseParams()),
        event("ObjectStatusChange", DISPID_EV_OBJECTSTATUSCHANGE,
            { in("URL", TextRef), in("Status", VT_I2) }),
        event("PageShowing", DISPID_EV_PAGESHOWING,
            { in("URL", TextRef), in("IsStatusPage", VT_I2) }),
        event("PageStatusChange", DISPID_EV_PAGESTATUSCHANGE,
            { in("URL", TextRef), in("Status", VT_I2) }),
        event("TextSelectionChange", DISPID_EV_TEXTSELECTIONCHANGE,
            { in("State", VT_I2), in("StartOffset", VT_I4), in("Length", VT_I4) }),
    };
}

} // namespace

const DispatchTable& QuillonEventsTable()
{
    static const DispatchTable table("_IQuillonProEvents", IID_IQuillonProEvents, eventMembers(),
        "Quillon Pro 3.1 Events Interface (Norvan)");
    return table;
}

} // namespace marvik
