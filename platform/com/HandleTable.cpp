/*
 * Keeps two mirrored maps for each handle kind, handle to object and object to handle, and changes
 * both under one process-wide mutex. The table stores bare pointers and does not own the objects.
 * An entry stays until remove() is called, so a new object at the address of one that was never
 * removed would get its old handle.
 */
#include "platform/com/HandleTable.h"

#include <limits>
#include <mutex>
#include <unordered_map>

namespace platform::com {
namespace {

struct KindTable {
    std::unordered_map<OLE_HANDLE, void*> objects;
    std::unordered_map<void*, OLE_HANDLE> handles;
    OLE_HANDLE next = 1;
};

// Must match the number of HandleKind enumerators, whose values index the array.
constexpr int kKinds = 4;

struct Tables {
    std::mutex lock;
    KindTable kinds[kKinds];
};

Tables& tables()
{
    static Tables t;
    return t;
}

KindTable& tableOf(Tables& t, HandleKind kind)
{
    return t.kinds[static_cast<int>(kind)];
}

} // namespace

OLE_HANDLE HandleTable::add(HandleKind kind, void* object)
{
    if (!object)
        return 0;
    Tables& t = tables();
    std::lock_guard guard(t.lock);
    KindTable& k = tableOf(t, kind);
    if (auto found = k.handles.find(object); found != k.handles.end())
        return found->second;
    constexpr auto kMax = std::numeric_limits<OLE_HANDLE>::max();
    if (k.objects.size() >= static_cast<std::size_t>(kMax))
        return 0;
    // The size check above leaves at least one free number, so this search ends. It wraps to 1
    // because 0 means no handle.
    while (k.objects.count(k.next))
        k.next = k.next == kMax ? 1 : k.next + 1;
    const OLE_HANDLE handle = k.next;
    // Moving past the number just given delays its reuse: if 5 is handed out and removed, the
    // search for the next object starts at 6.
    k.next = handle == kMax ? 1 : handle + 1;
    k.objects.emplace(handle, object);
    k.handles.emplace(object, handle);
    return handle;
}

void* HandleTable::lookup(HandleKind kind, OLE_HANDLE handle)
{
    Tables& t = tables();
    std::lock_guard guard(t.lock);
    KindTable& k = tableOf(t, kind);
    auto found = k.objects.find(handle);
    return found == k.objects.end() ? nullptr : found->second;
}

OLE_HANDLE HandleTable::find(HandleKind kind, void* object)
{
    Tables& t = tables();
    std::lock_guard guard(t.lock);
    KindTable& k = tableOf(t, kind);
    auto found = k.handles.find(object);
    return found == k.handles.end() ? 0 : found->second;
}

bool HandleTable::remove(HandleKind kind, OLE_HANDLE handle)
{
    Tables& t = tables();
    std::lock_guard guard(t.lock);
    KindTable& k = tableOf(t, kind);
    auto found = k.objects.find(handle);
    if (found == k.objects.end())
        return false;
    // Reads the object pointer from the entry, so it has to come before the erase that invalidates
    // found.
    k.handles.erase(found->second);
    k.objects.erase(found);
    return true;
}

std::size_t HandleTable::count(HandleKind kind)
{
    Tables& t = tables();
    std::lock_guard guard(t.lock);
    return tableOf(t, kind).objects.size();
}

} // namespace platform::com
