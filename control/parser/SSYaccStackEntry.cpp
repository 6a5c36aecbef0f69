#include "control/parser/SSYaccStackEntry.h"

#include "control/parser/SSBlockPool.h"

#include <new>
#include <typeinfo>

namespace marvik {

SSYaccStackEntry* SSYaccStackEntry::create()
{
    auto* entry = new (SSBlockPool::takeLocal<sizeof(SSYaccStackEntry)>()) SSYaccStackEntry;
    entry->release(false);
    return entry;
}

// Only entries of this exact class came from create(); a subclass's block goes back the way its
// own allocation came.
void SSYaccStackEntry::deleteThis()
{
    if (typeid(*this) != typeid(SSYaccStackEntry)) {
        delete this;
        return;
    }
    this->~SSYaccStackEntry();
    SSBlockPool::giveLocal<sizeof(SSYaccStackEntry)>(this);
}

} // namespace marvik
