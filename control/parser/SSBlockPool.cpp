/*
 * Gives the blocks a pool still keeps back to the heap.
 */
#include "control/parser/SSBlockPool.h"

#include "control/parser/SSMemory.h"

namespace marvik {

SSBlockPool::~SSBlockPool()
{
    for (std::size_t i = 0; i < count_; ++i)
        ssFree(blocks_[i]);
}

} // namespace marvik
