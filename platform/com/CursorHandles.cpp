#include "platform/com/CursorHandles.h"

#include "platform/com/HandleTable.h"

#include <QCursor>

#include <memory>
#include <vector>

namespace platform::com {
namespace {

// The copies, kept for the process: a handle stays valid as long as anyone may hold it. Never
// destroyed, since a cursor's picture may not be taken apart once the application has gone.
std::vector<std::unique_ptr<QCursor>>& kept()
{
    static auto* cursors = new std::vector<std::unique_ptr<QCursor>>;
    return *cursors;
}

} // namespace

OLE_HANDLE cursorHandle(const QCursor& cursor)
{
    auto copy = std::make_unique<QCursor>(cursor);
    const OLE_HANDLE handle = HandleTable::add(HandleKind::Cursor, copy.get());
    if (handle)
        kept().push_back(std::move(copy));
    return handle;
}

const QCursor* cursorFromHandle(OLE_HANDLE handle)
{
    return static_cast<const QCursor*>(HandleTable::lookup(HandleKind::Cursor, handle));
}

} // namespace platform::com
