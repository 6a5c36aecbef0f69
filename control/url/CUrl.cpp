#include "control/url/CUrl.h"

#include "control/url/StringHelpers.h"
#include "platform/base/NumberText.h"

#include <algorithm>
#include <atomic>

namespace marvik {

namespace {

constexpr auto npos = std::string::npos;
// The control's own scheme keeps its case and is compared case-sensitively.
constexpr std::string_view kInternalScheme = "Quillon";

std::atomic<int> maxPostTextInKey { CUrl::kDefaultMaxPostTextInKey };

// Schemes whose URL is just "scheme:address": no host, nothing to resolve.
bool isAddressScheme(std::string_view scheme)
{
    return EqualsNoCase(scheme, "mailto") || EqualsNoCase(scheme, "news");
}

bool isDrivePath(std::string_view path)
{
    const char drive = path.empty() ? 0 : static_cast<char>(path[0] | 0x20);
    return drive >= 'a' && drive <= 'z' && path.size() >= 2 && path[1] == ':';
}

} // namespace

CUrl::CUrl(std::string_view text, const CUrl* base)
{
    Parse(text, base);
}

void CUrl::Clear()
{
    text.clear();
    scheme.clear();
    host.clear();
    path.clear();
    query.clear();
    fragment.clear();
    method = MethodGet;
    port = kDefaultPort;
    flags = 0;
}

void CUrl::Parse(std::string_view input, const CUrl* base)
{
    // The text or the base may be this URL's own: both must outlive Clear.
    if (base == this) {
        const CUrl copy(*this);
        Parse(input, &copy);
        return;
    }
    const std::string source(input);
    Clear();
    text = TrimString(source);
    std::string rest = text;

    if (const size_t hash = rest.rfind('#'); hash != npos) {
        fragment = StripWhitespace(TrimString(std::string_view(rest).substr(hash + 1)), true);
        rest = TrimString(std::string_view(rest).substr(0, hash));
    }
    if (const size_t mark = rest.find('?'); mark != npos) {
        query = StripWhitespace(std::string_view(rest).substr(mark), true);
        rest.resize(mark);
    }
    rest = StripWhitespace(TrimString(rest), true);

    // A scheme needs three characters at least, so a drive letter stays in the path.
    const size_t colon = rest.find(':');
    const size_t slash = rest.find('/');
    if (colon != npos && colon > 2 && (slash == npos || colon < slash)) {
        scheme = StripWhitespace(std::string_view(rest).substr(0, colon), false);
        if (scheme != kInternalScheme)
            scheme = LowerAscii(scheme);
        SetSchemeFlag();
        rest = TrimString(std::string_view(rest).substr(colon + 1));
    } else if (colon == 0) {
        port = platform::base::readCNumber(std::string_view(rest).substr(1));
        flags |= FlagExplicitPort;
        rest.clear();
    }
    ParseAuthority(rest, base);

    ReplaceChar(rest, '\\', '/');
    size_t start = 0;
    while (rest.compare(start, 2, "./") == 0)
        start += 2;
    if (rest.compare(start, 3, "/..") == 0)
        ++start; // climbing above the root: resolve it as a relative path instead
    path = rest.substr(start);
    if (path.size() > 2 && path[2] == '|')
        path[2] = ':'; // "/c|/x" names drive c:

    if (base)
        Resolve(*base);
}

// "//" and what follows up to the path. File URLs keep no host: a server name or a drive moves
// into the path, and "localhost" names this machine.
void CUrl::ParseAuthority(std::string& rest, const CUrl* base)
{
    if (rest.compare(0, 2, "//") != 0)
        return;
    rest.erase(0, 2);
    const size_t end = rest.find('/');
    const bool fileUrl = (flags & FlagFile) || (scheme.empty() && base && (base->flags & FlagFile));
    if (fileUrl) {
        const size_t colon = rest.find(':');
        if (end != npos && end > 0 && (colon == npos || end < colon)) {
            if (EqualsNoCase(std::string_view(rest).substr(0, end), "localhost"))
                rest.erase(0, end);
            else
                rest.insert(0, "/");
        } else if (end != 0) {
            rest.insert(0, "/");
        }
        return;
    }
    host = StripWhitespace(std::string_view(rest).substr(0, end), false);
    rest.erase(0, end == npos ? rest.size() : end);
    SplitHttpPort();
}

// Only http hosts give up their port; for other schemes "host:port" stays the host.
void CUrl::SplitHttpPort()
{
    const size_t colon = host.find(':');
    if (!(flags & FlagHttp) || colon == npos)
        return;
    port = platform::base::readCNumber(std::string_view(host).substr(colon + 1));
    host.resize(colon);
    flags |= FlagExplicitPort;
}

void CUrl::SetSchemeFlag()
{
    if (scheme == "http")
        flags |= FlagHttp;
    else if (scheme == "file")
        flags |= FlagFile;
}

void CUrl::Copy(const CUrl& other, const CUrl* base)
{
    if (base == this) {
        const CUrl copy(*this);
        Copy(other, &copy);
        return;
    }
    *this = other;
    if (base)
        Resolve(*base);
}

void CUrl::Resolve(const CUrl& base)
{
    if (&base == this) {
        const CUrl copy(base);
        Resolve(copy);
        return;
    }
    if (!isAddressScheme(scheme)) {
        const bool fragmentOnly = !fragment.empty() && path.empty();
        const bool hadScheme = !scheme.empty();
        if (!hadScheme) {
            scheme = base.scheme;
            SetSchemeFlag();
            SplitHttpPort(); // "//host:port/x" learns only now that it is http
        }
        if (host.empty() && scheme == base.scheme) {
            host = base.host;
            if (!(flags & FlagExplicitPort)) {
                port = base.port;
                flags |= base.flags & FlagExplicitPort;
            }
            ResolvePath(base, hadScheme);
            if (fragmentOnly && query.empty())
                query = base.query;
        }
    }
    referer = base.GetKey();
    if (const size_t mark = referer.find('?'); mark != npos)
        referer.resize(mark);
}

void CUrl::ResolvePath(const CUrl& base, bool hadScheme)
{
    // A form's action may have left a query in the base path.
    const std::string_view basePath = std::string_view(base.path).substr(0, base.path.find('?'));
    const size_t lastSlash = basePath.rfind('/');

    if (path.empty() && (!query.empty() || !fragment.empty())) {
        path = basePath; // the same document
        return;
    }
    if (!path.empty() && path[0] == '/') {
        // A root-relative reference in a local page stays inside that page's folder, unless it
        // names a drive.
        const bool namesDrive = path.size() > 2 && path[2] == ':';
        if ((flags & FlagFile) && !namesDrive && !hadScheme && lastSlash != npos)
            path.insert(0, basePath.substr(0, lastSlash));
        return;
    }
    if ((flags & FlagFile) && isDrivePath(path)) {
        path.insert(0, "/"); // "c:\pages\a.htm" is absolute, not below the base folder
        return;
    }
    std::string_view dir = lastSlash == npos ? std::string_view() : basePath.substr(0, lastSlash);
    size_t start = 0;
    while (path.compare(start, 3, "../") == 0) {
        start += 3;
        const size_t up = dir.rfind('/');
        dir = up == npos ? std::string_view() : dir.substr(0, up);
    }
    path = std::string(dir) + "/" + path.substr(start);
}

std::string CUrl::GetSiteString() const
{
    if (scheme.empty())
        return {};
    std::string site = scheme + "://" + host;
    if (flags & FlagExplicitPort)
        site += ":" + std::to_string(port);
    return site;
}

std::string CUrl::GetUrlString(bool keyMode, bool withQuery, bool withFragment) const
{
    if (isAddressScheme(scheme))
        return scheme + ":" + path;
    std::string url = GetSiteString();
    if (!path.empty()) {
        if (path[0] != '/')
            url += '/';
        url += path;
    }
    if (withQuery && !query.empty() && !(flags & FlagInlineText)) {
        // Only POST data is cut: GET queries tell pages apart and are requested again by their key.
        if (keyMode && method == MethodPost)
            url.append(query, 0, static_cast<size_t>(GetMaxPostTextInKey()));
        else
            url += query;
    }
    if (!fragment.empty() && (!keyMode || withFragment))
        url += "#" + fragment;
    return url;
}

std::string CUrl::GetKey() const
{
    return TrimString(GetUrlString(true, true, false));
}

void CUrl::SetRequestData(std::string_view text, std::string_view data, int method)
{
    const std::string body(data); // may be this URL's own query
    Parse(text);
    path += query;
    query = body;
    this->method = method;
    if (method != MethodPost)
        this->text += body;
}

bool CUrl::IsInternalPage() const
{
    if (EndsWithNoCase(path, ".htm") || EndsWithNoCase(path, ".html"))
        return true;
    return scheme == kInternalScheme && (host == "Internal" || host == "Command");
}

bool CUrl::IsImageUrl() const
{
    for (std::string_view extension :
        { ".gif", ".jpg", ".jpeg", ".bmp", ".dib", ".tga", ".targa" }) {
        if (EndsWithNoCase(path, extension))
            return true;
    }
    return false;
}

bool CUrl::IsWavUrl() const
{
    return EndsWithNoCase(path, ".wav");
}

bool CUrl::IsEmpty() const
{
    return text.empty() && scheme.empty() && host.empty() && path.empty() && query.empty()
        && fragment.empty();
}

void CUrl::SetMaxPostTextInKey(int characters)
{
    maxPostTextInKey.store(std::max(characters, 0), std::memory_order_relaxed);
}

int CUrl::GetMaxPostTextInKey()
{
    return maxPostTextInKey.load(std::memory_order_relaxed);
}

} // namespace marvik
