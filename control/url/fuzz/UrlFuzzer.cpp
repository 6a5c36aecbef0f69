// URL text as it comes from pages and servers (links, frame sources, Location headers): the bytes
// before the first NUL are the reference, the bytes after it, when present, its base. Parsing,
// resolving and composing accept anything, keep their flags consistent with the scheme and never
// make a key longer than the full URL.
#include "control/url/CUrl.h"
#include "control/url/StringHelpers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using marvik::CUrl;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkComposed(const CUrl& url)
{
    const std::string full = url.GetUrlString(false, true, true);
    check(url.GetKey().size() <= full.size());
    check(url.referer.find('?') == std::string::npos);
    // A submission keeps its action's query (as it was written) in the path.
    const std::string_view path = std::string_view(url.path).substr(0, url.path.find('?'));
    check(path.find('\\') == std::string_view::npos);
    if (!marvik::EqualsNoCase(url.scheme, "mailto") && !marvik::EqualsNoCase(url.scheme, "news")) {
        check((url.scheme == "http") == ((url.flags & CUrl::FlagHttp) != 0));
        check((url.scheme == "file") == ((url.flags & CUrl::FlagFile) != 0));
    }
    for (int mode = 0; mode < 8; ++mode)
        url.GetUrlString(mode & 1, mode & 2, mode & 4);
    url.GetSiteString();
    url.IsInternalPage();
    url.IsImageUrl();
    url.IsWavUrl();
    url.IsEmpty();
}

void checkHelpers(std::string_view bytes)
{
    std::string decoded(bytes);
    marvik::UrlDecode(decoded);
    check(decoded.size() <= bytes.size());
    if (bytes.find('%') == std::string_view::npos)
        check(decoded == bytes);

    check(marvik::TrimString(bytes).size() <= bytes.size());
    check(marvik::StripWhitespace(bytes, false).size() <= bytes.size());

    std::string replaced(bytes);
    const std::string_view search = bytes.substr(0, bytes.size() % 4);
    marvik::ReplaceAllInString(replaced, search, search);
    check(replaced == bytes);
    marvik::ReplaceAllInString(replaced, search, "%");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view text = input.substr(0, split);

    std::optional<CUrl> base;
    if (split != std::string_view::npos)
        base.emplace(input.substr(split + 1));

    CUrl::SetMaxPostTextInKey(static_cast<int>(size % 16));
    CUrl url(text, base ? &*base : nullptr);
    checkComposed(url);
    if (base) {
        checkComposed(*base);
        url.Resolve(url);
        checkComposed(url);
        url.SetRequestData(base->text, text, static_cast<int>(size % 4));
        url.Resolve(*base);
        checkComposed(url);
    }
    checkHelpers(text);
    return 0;
}
