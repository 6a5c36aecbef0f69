// Cookie files as a damaged or hostile disk may hold them, read by the jar from a real file. What
// it keeps has not expired, cannot break the "Cookie:" line, stays within the jar's bounds, and is
// written and read back unchanged.
#include "control/load/fuzz/CookieFuzzChecks.h"
#include "control/load/fuzz/TempFolder.h"
#include "control/load/net/CCookieJar.h"
#include "control/load/net/CookieFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace marvik;
using fuzz::breaksHeader;
using fuzz::check;
using fuzz::withinBounds;

namespace {

const fuzz::TempFolder folder("cookiefuzz");

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = (folder.path() / CookieFileName).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    check(file && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0);

    constexpr std::int64_t now = 946684800; // 1 January 2000
    CCookieJar jar([] { return now; });
    check(jar.Load(folder.path().string() + "/") == 0);
    const std::vector<CHttpCookie> cookies = jar.GetCookies();
    for (const CHttpCookie& cookie : cookies) {
        check(cookie.expiry > now && !cookie.transient && !cookie.fresh);
        check(!breaksHeader(cookie));
    }
    check(withinBounds(cookies));
    check(ReadCookieFile(WriteCookieFile(cookies)) == cookies);
    check(!breaksHeader(jar.GetCookieHeader("www.example.com", "/")));
    return 0;
}
