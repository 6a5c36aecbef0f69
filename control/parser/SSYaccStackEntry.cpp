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

// Entries made from a given pool or the thread's take a pooled block; a subclass's block goes back
// the way its own allocation came. Pooled entries are never a subclass, so their destructor is
// called directly.
void SSYaccStackEntry::deleteThis()
{
    if (SSBlockPool* blocks = blocks_) {
        this->SSYaccStackEntry::~SSYaccStackEntry();
        blocks->give(this);
        return;
    }
    if (!pooled_) {
        delete this;
        return;
    }
    this->SSYaccStackEntry::~SSYaccStackEntry();
    SSBlockPool::giveLocal<sizeof(SSYaccStackEntry)>(this);
}

} // namespace marvik
