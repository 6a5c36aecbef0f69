/*
 * Wraps the C heap's calls and turns a null result into an exception.
 */
#include "control/parser/SSMemory.h"

#include "control/parser/SSExceptionOutOfStorage.h"

#include <cstdlib>

namespace marvik {

void* ssAllocate(std::size_t size)
{
    // malloc(0) may return null, which would pass for exhaustion, so an empty request takes one
    // byte.
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw SSExceptionOutOfStorage();
    return block;
}

void* ssReallocate(void* block, std::size_t size)
{
    void* moved = std::realloc(block, size ? size : 1);
    // The old block is still allocated here and stays the caller's to free.
    if (!moved)
        throw SSExceptionOutOfStorage();
    return moved;
}

void ssFree(void* block)
{
    std::free(block);
}

} // namespace marvik
