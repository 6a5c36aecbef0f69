#pragma once

#include "platform/com/ComTypes.h"

class QCursor;

namespace platform::com {

// The 32-bit handle of a cursor (a cursor made from a cursor file, written to a control's cursor
// property): a copy of the cursor is kept for the life of the process, as a cursor loaded from a
// file stays until the program ends, and every call makes a new handle. 0 when the handle table is
// full. Call on the GUI thread.
OLE_HANDLE cursorHandle(const QCursor& cursor);
// The cursor behind a handle, the same object at every lookup; null for an unknown handle.
const QCursor* cursorFromHandle(OLE_HANDLE handle);

} // namespace platform::com
