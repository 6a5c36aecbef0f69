#pragma once

#include <string>
#include <string_view>

namespace marvik {

// Standard Base64 (A-Z, a-z, 0-9, "+", "/"), padded with "=" to a multiple of four characters:
// the form of Basic credentials.
std::string Base64Encode(std::string_view bytes);

} // namespace marvik
