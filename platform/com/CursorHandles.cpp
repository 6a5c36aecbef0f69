#include "platform/com/CursorHandles.h"

#include "platform/com/HandleTable.h"

#include <QCursor>

#include <deque>

namespace platform::com {

OLE_HANDLE cursorHandle(const QCursor& cursor)
{
    // Never destroyed: a handle stays valid until the process ends, and no cursor may be freed
    // after the application object at exit. A deque keeps its elements in place as it grows.
    static auto* kept = new std::deque<QCursor>;
    kept->push_back(cursor);
    const OLE_HANDLE handle = HandleTable::add(HandleKind::Cursor, &kept->back());
    if (!handle)
        kept->pop_back();
    return handle;
}

const QCursor* cursorFromHandle(OLE_HANDLE handle)
{
    return static_cast<const QCursor*>(HandleTable::lookup(HandleKind::Cursor, handle));
}

} // namespace platform::com
