#pragma once

#include "control/parser/SSMemory.h"

#include <array>
#include <cstddef>

namespace marvik {

// Freed blocks of one size kept for reuse. A parse makes and drops a lexeme per token and a stack
// entry per symbol; each thread keeps its own pools (takeLocal(), giveLocal()) and each parse one
// for its stack entries, so parses on worker threads never share one. At most a bounded number of
// blocks is kept, in place; the rest go back to the heap.
class SSBlockPool {
public:
    explicit SSBlockPool(std::size_t blockSize)
        : blockSize_(blockSize)
    {
    }
    SSBlockPool(const SSBlockPool&) = delete;
    SSBlockPool& operator=(const SSBlockPool&) = delete;
    ~SSBlockPool();

    // A block of blockSize() bytes; throws SSExceptionOutOfStorage like ssAllocate.
    void* take()
    {
        if (count_ == 0)
            return ssAllocate(blockSize_);
        return blocks_[--count_];
    }
    // A block of blockSize() bytes from any pool or ssAllocate, on any thread.
    void give(void* block)
    {
        if (count_ < keep) {
            blocks_[count_++] = block;
            return;
        }
        ssFree(block);
    }

    // The same through the calling thread's pool for blocks of Size bytes. Objects released while
    // the thread ends, after its pool is gone, use the heap directly.
    template <std::size_t Size> static void* takeLocal()
    {
        SSBlockPool* pool = local<Size>();
        return pool ? pool->take() : ssAllocate(Size);
    }
    template <std::size_t Size> static void giveLocal(void* block)
    {
        SSBlockPool* pool = local<Size>();
        if (pool)
            pool->give(block);
        else
            ssFree(block);
    }

private:
    // Reused blocks would hide a use after free from the address sanitizer.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr std::size_t keep = 0;
#elif defined(__has_feature)
    static constexpr std::size_t keep = __has_feature(address_sanitizer) ? 0 : 256;
#else
    static constexpr std::size_t keep = 256;
#endif

    // The fast path is one load of a plain thread-local pointer; the pool itself is made on the
    // thread's first use and clears the pointer as the thread ends.
    template <std::size_t Size> static SSBlockPool* local()
    {
        SSBlockPool* pool = current<Size>;
        return pool ? pool : makeLocal<Size>();
    }
    template <std::size_t Size> static SSBlockPool* makeLocal()
    {
        // The flag has no destructor, so it stays readable after the pool's has run.
        thread_local bool ended = false;
        struct Owner {
            SSBlockPool pool { Size };
            Owner() { current<Size> = &pool; }
            ~Owner()
            {
                current<Size> = nullptr;
                ended = true;
            }
        };
        if (ended)
            return nullptr;
        thread_local Owner owner;
        return &owner.pool;
    }
    template <std::size_t Size> static constinit inline thread_local SSBlockPool* current = nullptr;

    std::size_t blockSize_;
    std::size_t count_ = 0;
    std::array<void*, keep> blocks_;
};

} // namespace marvik
