#pragma once

#include "control/load/net/CHttpCookie.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace marvik {

class CUrl;

// The value of a "Set-Cookie" header (from a server, or from a page's META line) made into a cookie
// for the URL it came with: transient unless a valid "expires" attribute was read, fresh, with the
// request's host and whole path unless "domain" or "path" say otherwise. currentTime (seconds since
// 1970) gives the century of two-digit years. Nothing when a "domain" attribute names a domain that
// the request host is not in, that has no inner dot, or that differs from a host given as an
// address.
std::optional<CHttpCookie> ParseSetCookie(
    std::string_view value, const CUrl& requestUrl, std::int64_t currentTime);

// The time of an "expires" date text such as "Wed, 09-Nov-99 23:12:40 GMT", read as local time: day
// at the first digit, month three places on, year seven places on, the clock around the first ':'
// (23:59:59 by default). Nothing when the day, month or year lies beyond the text or the time falls
// outside 1970 to 2038; dates after 5 February 2036 are taken as that day.
std::optional<std::int32_t> ParseCookieExpiry(std::string_view date, std::int64_t currentTime);

// Whether a cookie of the domain goes to the host: the host is the domain, or ends with "." and the
// domain, or the domain starts with "." and the host ends with it. Case-sensitive.
bool CookieDomainMatches(std::string_view domain, std::string_view host);

} // namespace marvik
