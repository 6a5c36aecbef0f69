#pragma once

#include "control/load/net/CCookieJar.h"
#include "control/load/net/CHttpCookie.h"
#include "control/load/net/PublicSuffix.h"

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

// What the jar keeps stays within its bounds: no public suffix, no cookie over the size bound, no
// more cookies of a registrable domain or in all than allowed.
inline bool withinBounds(const std::vector<CHttpCookie>& cookies)
{
    if (cookies.size() > CCookieJar::MaxCookies)
        return false;
    std::map<std::string, std::size_t> perDomain;
    for (const CHttpCookie& cookie : cookies) {
        const std::size_t size
            = cookie.nameValue.size() + cookie.domain.size() + cookie.path.size();
        if (size > CCookieJar::MaxCookieBytes || IsPublicSuffix(cookie.domain))
            return false;
        if (++perDomain[RegistrableDomain(cookie.domain)] > CCookieJar::MaxCookiesPerDomain)
            return false;
    }
    return true;
}

} // namespace marvik::fuzz
