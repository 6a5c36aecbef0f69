#pragma once

#include <cstddef>

namespace marvik {

class SSException;

// The process-wide store of the error records that engine objects keep in their error slots.
// Records are fixed-size blocks on a free list, taken from the heap 32 at a time and never given
// back, so raising an error rarely needs the heap. Guarded by a lock: parses run on several load
// threads at once.
class SSExceptionPool {
public:
    static constexpr int blocksPerChunk = 32;

    // A record copied from the given one, in a block of the pool.
    static SSException* acquire(const SSException& from);
    static void release(SSException* record);
    // Blocks currently on the free list, for tests.
    static std::size_t freeBlocks();
};

} // namespace marvik
