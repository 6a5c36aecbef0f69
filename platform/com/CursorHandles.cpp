#include "platform/com/CursorHandles.h"

#include "platform/com/HandleTable.h"

#include <QCursor>

namespace platform::com {

OLE_HANDLE cursorHandle(const QCursor& cursor)
{
    // Never freed: the handle stays valid until the process ends, and a cursor must not outlive
    // the application object at exit.
    auto* kept = new QCursor(cursor);
    const OLE_HANDLE handle = HandleTable::add(HandleKind::Cursor, kept);
    if (!handle)
        delete kept;
    return handle;
}

const QCursor* cursorFromHandle(OLE_HANDLE handle)
{
    return static_cast<const QCursor*>(HandleTable::lookup(HandleKind::Cursor, handle));
}

} // namespace platform::com
