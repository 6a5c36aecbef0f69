// "Set-Cookie" values as servers and pages send them: the bytes before the first NUL are the value,
// the bytes after it, when present, the request URL. Whatever the jar keeps is a cookie of the
// request host that cannot break the "Cookie:" line, within the jar's bounds; dates give times a
// 32-bit expiry holds.
#include "control/load/fuzz/CookieFuzzChecks.h"
#include "control/load/net/CCookieJar.h"
#include "control/load/net/CookieParsing.h"
#include "control/load/net/NextToken.h"
#include "control/url/CUrl.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace marvik;
using fuzz::breaksHeader;
using fuzz::check;
using fuzz::withinBounds;

namespace {

void checkNextToken(std::string_view input)
{
    std::string text(input);
    const std::string delimiters(input.substr(0, input.size() % 5));
    while (!text.empty()) {
        const std::size_t before = text.size();
        const std::string token = NextToken(text, delimiters);
        check(text.size() < before && token.size() <= before);
        check(input.ends_with(text));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view value = input.substr(0, split);
    const CUrl url(split == std::string_view::npos ? std::string_view("http://www.example.com/d/p")
                                                   : input.substr(split + 1));
    // Somewhere between 1970 and 2100, so that two-digit years meet every century rule.
    const std::int64_t now = static_cast<std::int64_t>(size) * 86413 * 97 % 4102444800;

    if (const auto expiry = ParseCookieExpiry(value, now))
        check(*expiry >= 0);

    // The value once, then as many times as its lines give, each line a value of its own: a head
    // full of cookies.
    CCookieJar jar([now] { return now; });
    jar.AddFromHeader(value, url);
    for (std::size_t start = 0; start < value.size();) {
        const std::size_t end = std::min(value.find('\n', start), value.size());
        jar.AddFromHeader(value.substr(start, end - start), url);
        start = end + 1;
    }
    const std::vector<CHttpCookie> cookies = jar.GetCookies();
    for (const CHttpCookie& cookie : cookies) {
        check(!cookie.name.empty() && cookie.nameValue.starts_with(cookie.name + "="));
        check(cookie.domain.size() > 3 && CookieDomainMatches(cookie.domain, url.host));
        check(!breaksHeader(cookie));
    }
    check(withinBounds(cookies));
    for (int mode = 0; mode < 3; ++mode) {
        jar.SetMode(mode);
        check(!breaksHeader(jar.GetCookieHeader(url.host, url.path)));
    }
    checkNextToken(input);
    return 0;
}
