#pragma once

#include "platform/com/ComTypes.h"

class QCursor;

namespace platform::com {

// Cursors cross the interfaces as 32-bit handles (a program hands the control the cursor it is to
// show). The handle table owns nothing, so each cursor registered here is a copy kept for the life
// of the process; it lives in this one shared library so that every module of the process finds
// the same cursor behind a handle. GUI thread only, as cursors are.

// The handle of a new copy of the cursor; 0 when the table is full.
OLE_HANDLE cursorHandle(const QCursor& cursor);
// The cursor behind a handle, or null.
const QCursor* cursorFromHandle(OLE_HANDLE handle);

} // namespace platform::com
