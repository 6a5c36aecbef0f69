/*
 * Keeps error records in fixed-size blocks on one locked free list. acquire pops a block, adding a
 * chunk when the list is empty, and copies the record into it; release destroys the record and
 * pushes its block back.
 */
#include "control/parser/SSExceptionPool.h"

#include "control/parser/SSException.h"
#include "control/parser/SSExceptionOutOfStorage.h"

#include <cstdlib>
#include <mutex>
#include <new>

namespace marvik {

namespace {

// A block is either a link in the free list or storage for a record, never both at once.
union Block {
    Block* next;
    alignas(SSException) unsigned char record[sizeof(SSException)];
};

struct Pool {
    std::mutex lock;
    Block* freeList = nullptr;
    void* chunks = nullptr; // chained through each chunk's first word
    std::size_t freeCount = 0;
};

Pool& pool()
{
    static Pool* p = new Pool; // lives to process exit: records may be released from static objects
    return *p;
}

// Takes one more chunk from the heap and threads its blocks onto the free list. Lock held.
void addChunk(Pool& p)
{
    // One extra block in front holds the chunk chain; being a whole Block, it keeps the records
    // after it aligned.
    auto* chunk = static_cast<unsigned char*>(
        std::malloc(sizeof(Block) + SSExceptionPool::blocksPerChunk * sizeof(Block)));
    if (!chunk)
        throw SSExceptionOutOfStorage();
    *reinterpret_cast<void**>(chunk) = p.chunks;
    p.chunks = chunk;
    auto* blocks = reinterpret_cast<Block*>(chunk + sizeof(Block));
    for (int i = 0; i < SSExceptionPool::blocksPerChunk; ++i) {
        blocks[i].next = p.freeList;
        p.freeList = &blocks[i];
    }
    p.freeCount += SSExceptionPool::blocksPerChunk;
}

} // namespace

SSException* SSExceptionPool::acquire(const SSException& from)
{
    Pool& p = pool();
    Block* block;
    {
        std::lock_guard guard(p.lock);
        if (!p.freeList)
            addChunk(p);
        block = p.freeList;
        p.freeList = block->next;
        --p.freeCount;
    }
    try {
        // Copied outside the lock, as the parameter strings may allocate; the block is already off
        // the list, so no other thread can take it.
        return new (block->record) SSException(from);
    } catch (const std::bad_alloc&) {
        std::lock_guard guard(p.lock);
        block->next = p.freeList;
        p.freeList = block;
        ++p.freeCount;
        throw SSExceptionOutOfStorage();
    }
}

void SSExceptionPool::release(SSException* record)
{
    if (!record)
        return;
    // The destructor must run before next is written, since the link overlies the record's bytes.
    record->~SSException();
    auto* block = reinterpret_cast<Block*>(record);
    Pool& p = pool();
    std::lock_guard guard(p.lock);
    block->next = p.freeList;
    p.freeList = block;
    ++p.freeCount;
}

std::size_t SSExceptionPool::freeBlocks()
{
    Pool& p = pool();
    std::lock_guard guard(p.lock);
    return p.freeCount;
}

} // namespace marvik
