/*
 * Describes the control's event interface as data: a row for each event with its name, dispid,
 * typed arguments and help text. Small helpers build the rows and the parameter flags, and the
 * finished list goes into one table made by the first call. Nothing here fires an event.
 */
#include "control/shell/QuillonEvents.h"

#include "control/shell/QuillonIds.h"
#include "platform/com/DispatchTable.h"

#include <vector>

namespace marvik {

using namespace platform::com;

namespace {

// Texts go by reference in every event that has one, also where the help text offers the handler
// no change, as in PageShowing.
constexpr VARTYPE TextRef = VT_BSTR | VT_BYREF;

// Derives the direction from the type's VT_BYREF bit: "Cancel" (VT_BOOL | VT_BYREF) is marked in
// and out, "nHandle" (VT_I4) in only.
DispatchParam in(const char* name, VARTYPE type)
{
    const bool byRef = type & VT_BYREF;
    return { name, type,
        static_cast<std::uint8_t>(byRef ? PARAMFLAG_FIN | PARAMFLAG_FOUT : PARAMFLAG_FIN) };
}

// The null stands in the thunk's place, as a row only has to describe its event.
DispatchMember event(
    const char* name, DISPID dispid, std::vector<DispatchParam> params, const char* help)
{
    return { name, dispid, DISPATCH_METHOD, std::move(params), nullptr, help };
}

// Shared by the three mouse events so that their signatures stay the same. Each call makes a new
// list, which event() then moves into its row.
std::vector<DispatchParam> mouseParams()
{
    return { in("Button", VT_I2), in("Shift", VT_I2), in("x", VT_I4), in("y", VT_I4) };
}

// The rows keep the order of the bits in EventEnableFlags: MouseDown is the eighth row and its bit
// is 0x0080, 1 << 7. The dispids follow no such order and cannot be worked out from a row's
// position.
std::vector<DispatchMember> eventMembers()
{
    return {
        event("BeforeNavigate", DISPID_EV_BEFORENAVIGATE,
            { in("URL", TextRef), in("mFlags", VT_I4), in("nHandle", VT_I4),
                in("TargetName", TextRef), in("TextToPost", TextRef), in("ExtraHeaders", TextRef),
                in("Cancel", VT_BOOL | VT_BYREF) },
            "A navigation is about to start; the handler may change or cancel it."),
        event("DoGetImage", DISPID_EV_DOGETIMAGE,
            { in("ImageURL", TextRef), in("Cancel", VT_BOOL | VT_BYREF) },
            "A picture is about to be loaded; the handler may change its URL or cancel it."),
        event("FocusPageChange", DISPID_EV_FOCUSPAGECHANGE,
            { in("URL", TextRef), in("nHandle", VT_I4) },
            "Another page or frame page has the focus."),
        event("HyperlinkTransition", DISPID_EV_HYPERLINKTRANSITION,
            { in("URL", TextRef), in("IsOverLink", VT_I2) },
            "The pointer moved onto or off a hyperlink."),
        event("KeyDown", DISPID_EV_KEYDOWN, { in("KeyCode", VT_I2 | VT_BYREF), in("Shift", VT_I2) },
            "A key was pressed in the control window."),
        event("KeyUp", DISPID_EV_KEYUP, { in("KeyCode", VT_I2 | VT_BYREF), in("Shift", VT_I2) },
            "A key was released in the control window."),
        event("LayoutComputed", DISPID_EV_LAYOUTCOMPUTED,
            { in("URL", TextRef), in("nHandle", VT_I4), in("Partial", VT_I2) },
            "A page has been laid out."),
        event("MouseDown", DISPID_EV_MOUSEDOWN, mouseParams(),
            "A mouse button was pressed over the page."),
        event("MouseMove", DISPID_EV_MOUSEMOVE, mouseParams(), "The pointer moved over the page."),
        event("MouseUp", DISPID_EV_MOUSEUP, mouseParams(),
            "A mouse button was released over the page."),
        event("ObjectStatusChange", DISPID_EV_OBJECTSTATUSCHANGE,
            { in("URL", TextRef), in("Status", VT_I2) },
            "The load status of an embedded object changed."),
        event("PageShowing", DISPID_EV_PAGESHOWING,
            { in("URL", TextRef), in("IsStatusPage", VT_I2) }, "A page is about to be shown."),
        event("PageStatusChange", DISPID_EV_PAGESTATUSCHANGE,
            { in("URL", TextRef), in("Status", VT_I2) }, "The load status of a page changed."),
        event("TextSelectionChange", DISPID_EV_TEXTSELECTIONCHANGE,
            { in("State", VT_I2), in("StartOffset", VT_I4), in("Length", VT_I4) },
            "The text selection changed."),
    };
}

} // namespace

const DispatchTable& QuillonEventsTable()
{
    // eventMembers() runs only in the first call; later calls return the same table.
    static const DispatchTable table("_IQuillonProEvents", IID_IQuillonProEvents, eventMembers(),
        "Quillon Pro 3.1 Events Interface (Norvan)");
    return table;
}

} // namespace marvik
