/*
 * Routes the storage of counted objects through the runtime's allocator and raises the error for a
 * surplus release.
 */
#include "control/parser/SSRef.h"

#include "control/parser/SSErrorSlot.h"
#include "control/parser/SSMemory.h"

namespace marvik {

void* SSRef::operator new(std::size_t size)
{
    return ssAllocate(size);
}

void SSRef::operator delete(void* block)
{
    ssFree(block);
}

void SSRef::releasedTooOften()
{
    SSErrorSlot slot;
    slot.raise(ssmsg::refBelowZero);
}

} // namespace marvik
