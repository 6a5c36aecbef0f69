#pragma once

#include "platform/com/IDispatch.h"

#include <cstdint>

namespace platform::com {
class DispatchTable;
}

namespace marvik {

// The enable bits of EventEnableMask, one per event in the alphabetical order of the event names;
// the type library's EventEnableFlags.
enum EventEnableFlags : std::uint32_t {
    EnableBeforeNavigate = 0x0001,
    EnableDoGetImage = 0x0002,
    EnableFocusPageChange = 0x0004,
    EnableHyperlinkTransition = 0x0008,
    EnableKeyDown = 0x0010,
    EnableKeyUp = 0x0020,
    EnableLayoutComputed = 0x0040,
    EnableMouseDown = 0x0080,
    EnableMouseMove = 0x0100,
    EnableMouseUp = 0x0200,
    EnableObjectStatusChange = 0x0400,
    EnablePageShowing = 0x0800,
    EnablePageStatusChange = 0x1000,
    EnableTextSelectionChange = 0x2000,
};

// The members of _IQuillonProEvents.
enum QuillonEventId : platform::com::DISPID {
    DISPID_EV_BEFORENAVIGATE = 12,
    DISPID_EV_DOGETIMAGE = 4,
    DISPID_EV_FOCUSPAGECHANGE = 11,
    DISPID_EV_HYPERLINKTRANSITION = 3,
    DISPID_EV_KEYDOWN = -602,
    DISPID_EV_KEYUP = -604,
    DISPID_EV_LAYOUTCOMPUTED = 13,
    DISPID_EV_MOUSEDOWN = -605,
    DISPID_EV_MOUSEMOVE = -606,
    DISPID_EV_MOUSEUP = -607,
    DISPID_EV_OBJECTSTATUSCHANGE = 9,
    DISPID_EV_PAGESHOWING = 7,
    DISPID_EV_PAGESTATUSCHANGE = 8,
    DISPID_EV_TEXTSELECTIONCHANGE = 10,
};

// The event dispinterface as the type library declares it: each event's name, dispid and
// arguments in declaration order. Sinks are called through IDispatch; the table has no thunks.
const platform::com::DispatchTable& QuillonEventsTable();

} // namespace marvik
