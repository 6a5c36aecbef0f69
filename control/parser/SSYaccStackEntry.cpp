#include "control/parser/SSYaccStackEntry.h"

namespace marvik {

SSYaccStackEntry* SSYaccStackEntry::create()
{
    auto* entry = new SSYaccStackEntry;
    entry->release(false);
    return entry;
}

} // namespace marvik
