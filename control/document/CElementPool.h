#pragma once

#include "control/document/CHtmlElement.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <sanitizer/asan_interface.h>
#include <utility>
#include <vector>

namespace marvik {

// Elements made in large blocks and destroyed together: a document makes one per tag and run of
// text, and lets go of all of them at once.
class CElementPool {
public:
    CElementPool() = default;
    ~CElementPool();
    CElementPool(const CElementPool&) = delete;
    CElementPool& operator=(const CElementPool&) = delete;

    template <class T, class... Args> T* Make(Args&&... args)
    {
        static_assert(alignof(T) <= Alignment && sizeof(T) <= BlockSize);
        if constexpr (!NeedsDestruction<T>) {
            return new (allocate(sizeof(T))) T(std::forward<Args>(args)...);
        } else {
            // Room to record it is made first: a throwing constructor then leaves nothing to
            // destroy.
            if (madeElements.size() == madeElements.capacity())
                madeElements.reserve(std::max<std::size_t>(256, madeElements.size() * 2));
            T* made = new (allocate(sizeof(T))) T(std::forward<Args>(args)...);
            madeElements.push_back(made);
            return made;
        }
    }

    // Destroys every element that needs it, in the order made; the first block is kept for the
    // next ones.
    void Clear();

private:
    static constexpr std::size_t Alignment = alignof(std::max_align_t);
    static constexpr std::size_t BlockSize = 16384;

    // The bump within the last block inline; a new block out of line.
    void* allocate(std::size_t size)
    {
        size = (size + Alignment - 1) & ~(Alignment - 1);
        if (blocks.empty() || BlockSize - blockUsed < size)
            return allocateInNewBlock(size);
        void* place = blocks.back().get() + blockUsed;
        blockUsed += size;
        ASAN_UNPOISON_MEMORY_REGION(place, size);
        return place;
    }
    void* allocateInNewBlock(std::size_t size);

    std::vector<std::unique_ptr<std::byte[]>> blocks;
    std::size_t blockUsed = 0; // of the last block
    std::vector<CHtmlElement*> madeElements; // those that need destruction
};

} // namespace marvik
