/*
 * Builds a cookie by cutting tokens off the front of a working copy of the header value: first the
 * name and value up to ';', then attributes until the copy is empty. The cookie starts with the
 * request's host and path, which attributes overwrite. A given domain is checked after the loop,
 * so the last one counts.
 */
#include "control/load/net/CookieParsing.h"

#include "control/load/net/NextToken.h"
#include "control/url/CUrl.h"
#include "control/url/StringHelpers.h"
#include "platform/base/NumberText.h"
#include "platform/net/HostLookup.h"

#include <ctime>
#include <limits>
#include <string>

namespace marvik {
namespace {

constexpr std::string_view MonthNames[]
    = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

// Letters that name no month read as December.
int MonthNumber(std::string_view letters)
{
    for (int i = 0; i < 12; ++i) {
        if (EqualsNoCase(letters, MonthNames[i]))
            return i + 1;
    }
    return 12;
}

// The index must not exceed the text's size, as substr throws beyond it; the callers test that
// first.
int NumberAt(std::string_view text, std::size_t index)
{
    return platform::base::readCNumber(text.substr(index));
}

int LocalYear(std::int64_t time)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local {};
    if (!localtime_r(&t, &local))
        return 1970;
    return local.tm_year + 1900;
}

// A "domain" attribute may widen a cookie to the sites of a registered domain that holds the
// request host, never to a whole top-level domain, another site, or other addresses.
bool DomainAllowedFor(std::string_view domain, const std::string& host)
{
    if (platform::net::parseDottedAddress(host))
        return domain == host;
    if (!CookieDomainMatches(domain, host))
        return false;
    if (domain.starts_with('.'))
        domain.remove_prefix(1);
    // "example.com" has its inner dot at 7 and passes; ".com" has become "com", has none and is
    // refused.
    const std::size_t dot = domain.find('.', 1);
    return dot != std::string_view::npos && dot + 1 < domain.size();
}

} // namespace

std::optional<std::int32_t> ParseCookieExpiry(std::string_view date, std::int64_t currentTime)
{
    const std::size_t p = date.find_first_of("0123456789");
    // In "Wed, 09-Nov-99 23:12:40 GMT" p is 5, the month starts at 8 and the year at 12. Testing
    // the year's place covers the two before it.
    if (p == std::string_view::npos || p + 7 >= date.size())
        return std::nullopt;
    int day = NumberAt(date, p);
    int month = MonthNumber(date.substr(p + 3, 3));
    int year = NumberAt(date, p + 7);

    if (year < 100) {
        const int currentYear = LocalYear(currentTime);
        // In 1999, "99" stays 1999, while "05" first gives 1905, which is past, and so becomes
        // 2005.
        year += currentYear / 100 * 100;
        if (year < currentYear)
            year += 100;
    }
    if (year > 2036 || (year == 2036 && month > 2) || (year == 2036 && month == 2 && day > 5)) {
        year = 2036;
        month = 2;
        day = 5;
    }

    int hour = 23;
    int minute = 59;
    int second = 59;
    const std::size_t c = date.find(':');
    // With c at 17 in the same example, the hour is read at 15, the minute at 18 and the second at
    // 21. A colon without two characters before it leaves the whole default clock.
    if (c != std::string_view::npos && c >= 2) {
        hour = NumberAt(date, c - 2);
        if (c + 1 < date.size())
            minute = NumberAt(date, c + 1);
        if (c + 5 < date.size() && date[c + 3] == ':')
            second = NumberAt(date, c + 4);
    }

    std::tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1; // the system decides on daylight saving
    const std::time_t expiry = std::mktime(&local);
    // mktime reports a time it cannot represent as -1, which the first test catches too.
    if (expiry < 0 || expiry > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(expiry);
}

bool CookieDomainMatches(std::string_view domain, std::string_view host)
{
    if (domain.empty())
        return false;
    if (host == domain)
        return true;
    if (!host.ends_with(domain))
        return false;
    if (domain.starts_with('.'))
        return true;
    // Keeps "ple.com" from matching "example.com": the character before the suffix is 'm', not a
    // dot.
    return host.size() > domain.size() && host[host.size() - domain.size() - 1] == '.';
}

std::optional<CHttpCookie> ParseSetCookie(
    std::string_view value, const CUrl& requestUrl, std::int64_t currentTime)
{
    std::string rest(value);
    rest.erase(0, rest.find_first_not_of(' '));

    CHttpCookie cookie;
    cookie.nameValue = NextToken(rest, ";");
    cookie.nameValue.erase(cookie.nameValue.find_last_not_of(' ') + 1);
    cookie.domain = requestUrl.host;
    cookie.path = requestUrl.path;

    bool domainGiven = false;
    // Ends for certain, as NextToken either removes at least one character or clears the text.
    while (!rest.empty()) {
        const std::string attribute = NextToken(rest, " ,;=");
        if (EqualsNoCase(attribute, "expires")) {
            // The attribute's token ended at '=', and cutting at ';' alone keeps the comma and
            // spaces inside the date.
            if (const auto expiry = ParseCookieExpiry(NextToken(rest, ";"), currentTime)) {
                cookie.expiry = *expiry;
                cookie.transient = false;
            }
        } else if (EqualsNoCase(attribute, "path")) {
            cookie.path = NextToken(rest, " ,;=");
        } else if (EqualsNoCase(attribute, "domain")) {
            cookie.domain = NextToken(rest, " ,;=");
            domainGiven = true;
        } else if (EqualsNoCase(attribute, "secure")) {
            cookie.secure = true;
        }
    }
    if (domainGiven && !DomainAllowedFor(cookie.domain, requestUrl.host))
        return std::nullopt;
    return cookie;
}

} // namespace marvik
