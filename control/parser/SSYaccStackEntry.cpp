#include "control/parser/SSYaccStackEntry.h"

#include "control/parser/SSBlockPool.h"

#include <new>

namespace marvik {

SSYaccStackEntry* SSYaccStackEntry::create()
{
    auto* entry = new (SSBlockPool::takeLocal<sizeof(SSYaccStackEntry)>()) SSYaccStackEntry;
    entry->pooled_ = true;
    entry->release(false);
    return entry;
}

// Only entries that create() made take a pooled block; a subclass's block goes back the way its
// own allocation came.
void SSYaccStackEntry::deleteThis()
{
    if (!pooled_) {
        delete this;
        return;
    }
    this->~SSYaccStackEntry();
    SSBlockPool::giveLocal<sizeof(SSYaccStackEntry)>(this);
}

} // namespace marvik
