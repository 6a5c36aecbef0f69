#pragma once

#include <cstdint>
#include <string_view>

namespace platform::base {

// Reads a whole number as the C library's atoi does: white space (blank, tab, LF, VT, FF, CR) is
// skipped, an optional sign, then digits up to the first other character; no digits gives 0.
// Unlike atoi it saturates at the 32-bit limits instead of overflowing.
int32_t readCNumber(std::string_view text);

} // namespace platform::base
