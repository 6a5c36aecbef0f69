#pragma once

#include <cstddef>

namespace marvik {

// The runtime's storage: blocks from the C heap; a refused request throws SSExceptionOutOfStorage
// instead of returning null.
void* ssAllocate(std::size_t size);
void* ssReallocate(void* block, std::size_t size);
void ssFree(void* block);

} // namespace marvik
