#pragma once

#include <cstddef>

namespace platform::com {

// Memory that one side allocates and the other frees (property-page lists and the like).
void* CoTaskMemAlloc(std::size_t size) noexcept;
void CoTaskMemFree(void* block) noexcept;

} // namespace platform::com
