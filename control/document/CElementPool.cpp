#include "control/document/CElementPool.h"

namespace marvik {

CElementPool::~CElementPool()
{
    Clear();
}

void* CElementPool::allocateInNewBlock(std::size_t size)
{
    blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(BlockSize));
    blockUsed = size;
    void* place = blocks.back().get();
    ASAN_UNPOISON_MEMORY_REGION(place, size);
    return place;
}

void CElementPool::Clear()
{
    for (CHtmlElement* element : madeElements)
        element->~CHtmlElement();
    madeElements.clear();
    if (blocks.empty())
        return;
    blocks.resize(1);
    blockUsed = 0;
    // An element read after the clear is caught under the address sanitizer, as a freed one is.
    ASAN_POISON_MEMORY_REGION(blocks.front().get(), BlockSize);
}

} // namespace marvik
