#include "control/parser/SSBlockPool.h"

#include "control/parser/SSMemory.h"

namespace marvik {

SSBlockPool::~SSBlockPool()
{
    for (void* block : blocks_)
        ssFree(block);
}

// The vector is reserved at the bound when the first block is kept, so a full vector is a full
// pool.
void SSBlockPool::keepOrFree(void* block)
{
    if (blocks_.size() >= keep) {
        ssFree(block);
        return;
    }
    blocks_.reserve(keep);
    blocks_.push_back(block);
}

} // namespace marvik
