/*
 * Thin wrappers over malloc and free; size 0 asks for one byte, because malloc(0) may return null.
 */
#include "platform/com/TaskMemory.h"

#include <cstdlib>

namespace platform::com {

void* CoTaskMemAlloc(std::size_t size) noexcept
{
    return std::malloc(size ? size : 1);
}

void CoTaskMemFree(void* block) noexcept
{
    std::free(block);
}

} // namespace platform::com
