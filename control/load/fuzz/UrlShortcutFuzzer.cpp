// Shortcut files as a damaged or hostile disk may hold them, read from a real file: the URL found
// is one line's, cut to its limit. The same bytes taken as a URL are written as a shortcut and
// read back as written, trimmed.
#include "control/load/fuzz/CookieFuzzChecks.h"
#include "control/load/fuzz/TempFolder.h"
#include "control/load/net/UrlShortcut.h"
#include "control/url/StringHelpers.h"
#include "platform/base/FileUrl.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace marvik;
using fuzz::breaksHeader; // CR, LF or NUL: what no single line holds
using fuzz::check;

namespace {

const fuzz::TempFolder folder("shortcutfuzz");

// What a URL line can carry whole: no line ending, no NUL, within the line's limit after "URL=",
// and no white space at its end that reading removes with the line's.
bool FitsOneLine(std::string_view url)
{
    if (breaksHeader(url) || url.size() > 16380)
        return false;
    const char last = url.empty() ? 'x' : url.back();
    return last != ' ' && (last < '\t' || last > '\r');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string read = (folder.path() / "read.url").string();
    std::FILE* file = std::fopen(read.c_str(), "wb");
    check(file && std::fwrite(bytes.data(), 1, size, file) == size && std::fclose(file) == 0);
    const std::string found = ReadUrlShortcut(platform::base::fileUrlFromPath(read));
    check(!breaksHeader(found) && found.size() <= 16380);

    const std::string written = (folder.path() / "written.url").string();
    const bool fits = FitsOneLine(bytes);
    check(WriteUrlShortcut(bytes, written));
    const std::string back = ReadUrlShortcut(platform::base::fileUrlFromPath(written));
    check(!fits || back == TrimString(bytes));
    return 0;
}
