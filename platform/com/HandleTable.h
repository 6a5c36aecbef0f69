#pragma once

#include "platform/com/ComTypes.h"

namespace platform::com {

enum class HandleKind { Window, Cursor, Palette, DrawingContext };

// Window, cursor, palette and drawing-context handles cross the interfaces as 32-bit longs, which a
// 64-bit pointer does not fit. This process-wide table hands out numbers per kind: positive, never
// 0, counting up and wrapping past 0x7FFFFFFF to the lowest free one. Safe to use from any thread.
class HandleTable {
public:
    // The object's handle, made on first use; 0 for a null object or a full table.
    static OLE_HANDLE add(HandleKind kind, void* object);
    // The object behind a handle, or null.
    static void* lookup(HandleKind kind, OLE_HANDLE handle);
    // The handle an object already has, or 0.
    static OLE_HANDLE find(HandleKind kind, void* object);
    // False when the handle was not in the table.
    static bool remove(HandleKind kind, OLE_HANDLE handle);
    static std::size_t count(HandleKind kind);
};

} // namespace platform::com
