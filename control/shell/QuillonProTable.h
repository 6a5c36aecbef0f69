#pragma once

namespace platform::com {
class DispatchTable;
}

namespace marvik {

// The member table of IQuillonPro: its 256 entries in the interface's order, each with its name,
// dispid, kind, typed parameters (taken from the member's signature) and help. It drives the
// control's IDispatch and describes the interface in the type library.
const platform::com::DispatchTable& QuillonProTable();

} // namespace marvik
