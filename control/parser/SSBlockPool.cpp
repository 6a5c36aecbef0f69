#include "control/parser/SSBlockPool.h"

#include "control/parser/SSMemory.h"

namespace marvik {

SSBlockPool::~SSBlockPool()
{
    for (void* block : blocks_)
        ssFree(block);
}

void* SSBlockPool::take()
{
    if (blocks_.empty())
        return ssAllocate(blockSize_);
    void* block = blocks_.back();
    blocks_.pop_back();
    return block;
}

void SSBlockPool::give(void* block)
{
    if (blocks_.size() >= keep) {
        ssFree(block);
        return;
    }
    if (blocks_.capacity() == 0)
        blocks_.reserve(keep);
    blocks_.push_back(block);
}

} // namespace marvik
