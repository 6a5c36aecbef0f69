#pragma once

#include "control/load/CHttpCookie.h"

#include <cstdlib>
#include <string_view>

namespace marvik::fuzz {

inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

// CR, LF or NUL would end the "Cookie:" request line early.
inline bool breaksHeader(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

inline bool breaksHeader(const CHttpCookie& cookie)
{
    return breaksHeader(cookie.nameValue) || breaksHeader(cookie.domain)
        || breaksHeader(cookie.path);
}

} // namespace marvik::fuzz
