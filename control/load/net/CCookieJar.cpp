/*
 * Keeps cookies in one vector, in order of arrival, and joins those that fit a request into a
 * header value. Cookies from headers and from the file pass Refused and then Keep, which replaces
 * a cookie of the same identity or evicts old ones at the bounds. Load sets the path that Save
 * writes to, so it has to come first. Public methods that touch the cookies take the recursive
 * lock, which lets them call each other.
 */
#include "control/load/net/CCookieJar.h"

#include "control/load/net/CookieFile.h"
#include "control/load/net/CookieParsing.h"
#include "control/load/net/PublicSuffix.h"
#include "control/load/net/WriteAll.h"
#include "control/url/StringHelpers.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace marvik {
namespace {

std::int64_t SystemTime()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

// Bytes that would end the "Cookie:" line early and let a cookie write headers of its own.
bool BreaksHeader(const CHttpCookie& cookie)
{
    // The length is given because the literal holds a NUL, at which a plain conversion would stop.
    constexpr std::string_view breaks("\r\n\0", 3);
    return cookie.nameValue.find_first_of(breaks) != std::string::npos
        || cookie.domain.find_first_of(breaks) != std::string::npos
        || cookie.path.find_first_of(breaks) != std::string::npos;
}

// What no server or file may make the jar keep: bytes that would end the "Cookie:" line early, a
// cookie larger than the bound, and a cookie that every site of a public suffix would be sent.
bool Refused(const CHttpCookie& cookie)
{
    const std::size_t size = cookie.nameValue.size() + cookie.domain.size() + cookie.path.size();
    return BreaksHeader(cookie) || size > CCookieJar::MaxCookieBytes
        || IsPublicSuffix(cookie.domain);
}

// Whether a domain lies in the registrable domain: it is the registrable domain or one of its
// sites. Kept domains are never public suffixes, so this is what RegistrableDomain would say.
bool WithinDomain(std::string_view domain, std::string_view registrable)
{
    // A leading dot is dropped so that ".example.com" and "example.com" compare alike.
    if (domain.starts_with('.'))
        domain.remove_prefix(1);
    if (!EndsWithNoCase(domain, registrable))
        return false;
    // The byte before the suffix must be a dot: "notexample.com" ends in "example.com", but index
    // 14 - 11 - 1 = 2 holds "t", so it lies outside.
    return domain.size() == registrable.size()
        || domain[domain.size() - registrable.size() - 1] == '.';
}

// The jar's order is the order cookies came in: the first the predicate names is the oldest.
template <class Pred> void RemoveOldest(std::vector<CHttpCookie>& cookies, Pred belongs)
{
    const auto oldest = std::find_if(cookies.begin(), cookies.end(), belongs);
    if (oldest != cookies.end())
        cookies.erase(oldest);
}

bool PathMatches(std::string_view cookiePath, std::string_view requestPath)
{
    // An empty request path stands for the root, so a cookie with path "/" is still sent.
    return requestPath.starts_with(cookiePath) || (requestPath.empty() && cookiePath == "/");
}

std::string FullPath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    // When the path cannot be made absolute it is used as given.
    return error ? path : full.lexically_normal().string();
}

} // namespace

CCookieJar::CCookieJar()
    : CCookieJar(SystemTime)
{
}

// An empty function would throw when called, so it is replaced by the system clock.
CCookieJar::CCookieJar(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(SystemTime))
{
}

void CCookieJar::RemoveAll()
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_cookies.clear();
    m_dirty = false;
}

bool CCookieJar::Add(CHttpCookie cookie)
{
    // A cookie needs a name before the first "=": "abc" and "=abc" are both turned away, while
    // "a=" passes with an empty value.
    const std::size_t equals = cookie.nameValue.find('=');
    if (equals == std::string::npos || equals == 0 || cookie.domain.size() <= 3 || Refused(cookie))
        return false;
    cookie.name = cookie.nameValue.substr(0, equals);

    std::lock_guard<std::recursive_mutex> hold(m_lock);
    // Set here and not in Keep, so that loading cookies from the file does not count as a change.
    m_dirty = true;
    Keep(std::move(cookie));
    return true;
}

// Expects the caller to hold the lock and to have checked the cookie with Refused.
void CCookieJar::Keep(CHttpCookie cookie)
{
    for (CHttpCookie& kept : m_cookies) {
        if (kept.domain == cookie.domain && kept.name == cookie.name && kept.path == cookie.path) {
            // The new cookie takes the old one's place in the vector, so an update does not make
            // it younger for eviction.
            kept = std::move(cookie);
            return;
        }
    }
    const std::string registrable = RegistrableDomain(cookie.domain);
    const auto sameDomain = [&registrable](const CHttpCookie& kept) {
        return WithinDomain(kept.domain, registrable);
    };
    // Counted over the whole registrable domain, so a site cannot get round the bound by spreading
    // cookies over its subdomains.
    if (static_cast<std::size_t>(std::count_if(m_cookies.begin(), m_cookies.end(), sameDomain))
        >= MaxCookiesPerDomain)
        RemoveOldest(m_cookies, sameDomain);
    // Tested after the domain's own eviction, which may already have made room, so adding a cookie
    // costs at most one other.
    if (m_cookies.size() >= MaxCookies)
        RemoveOldest(m_cookies, [](const CHttpCookie&) { return true; });
    m_cookies.push_back(std::move(cookie));
}

void CCookieJar::AddFromHeader(std::string_view value, const CUrl& requestUrl)
{
    // A header that does not parse is ignored, and Add may still refuse one that does.
    if (auto cookie = ParseSetCookie(value, requestUrl, m_clock()))
        Add(std::move(*cookie));
}

std::string CCookieJar::GetCookieHeader(std::string_view host, std::string_view path) const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    if (m_mode == SuppressCookies)
        return {};
    const std::int64_t now = Now();
    std::string header;
    for (const CHttpCookie& cookie : m_cookies) {
        // Transient cookies skip both the expiry and the freshness test.
        if (!cookie.transient) {
            if (cookie.expiry <= now)
                continue;
            if (m_mode == SubmitFreshCookies && !cookie.fresh)
                continue;
        }
        if (!CookieDomainMatches(cookie.domain, host) || !PathMatches(cookie.path, path))
            continue;
        // Put before every pair but the first: "a=1" and "b=2" give "a=1; b=2".
        if (!header.empty())
            header += "; ";
        header += cookie.nameValue;
    }
    return header;
}

int CCookieJar::Load(const std::string& directory)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    // Stored before the file is opened, so a first run without a cookie file still gives Save its
    // target. Being absolute, it survives a later change of the working directory.
    m_filePath = FullPath(directory + std::string(CookieFileName));
    std::ifstream in(m_filePath, std::ios::binary);
    if (!in)
        return 0;
    std::ostringstream bytes;
    bytes << in.rdbuf();

    const std::int64_t now = Now();
    for (CHttpCookie& cookie : ReadCookieFile(bytes.view())) {
        // The file gets the same checks as a server's cookie, since its contents may have been
        // changed outside the program.
        if (cookie.expiry > now && !Refused(cookie))
            Keep(std::move(cookie));
    }
    return 0;
}

int CCookieJar::Save()
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    // Nothing is written when no cookie was added or when Load has not yet set the path.
    if (!m_dirty || m_filePath.empty())
        return -1;
    const std::int64_t now = Now();
    std::vector<CHttpCookie> kept;
    for (const CHttpCookie& cookie : m_cookies) {
        if (!cookie.transient && cookie.expiry > now)
            kept.push_back(cookie);
    }
    return WriteFile(WriteCookieFile(kept)) ? 0 : -1;
}

// A new file beside the cookie file, renamed over it once complete: a failed write never costs the
// cookies already stored.
bool CCookieJar::WriteFile(const std::string& bytes) const
{
    // In the same directory, so that the rename stays within one file system, where it replaces
    // the old file in a single step.
    std::string temporary = m_filePath + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // Synced before the rename, so that the cookie file's name does not come to point at data
    // still missing from the disk.
    bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    // close stands first in the condition, so the descriptor is released even when the write
    // failed.
    written = close(fd) == 0 && written;
    if (written && std::rename(temporary.c_str(), m_filePath.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

void CCookieJar::SetMode(int mode)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_mode = mode;
}

int CCookieJar::GetMode() const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return m_mode;
}

bool CCookieJar::IsDirty() const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return m_dirty;
}

std::string CCookieJar::GetFilePath() const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return m_filePath;
}

// Returns a copy, which the caller can walk without the lock while the jar changes.
std::vector<CHttpCookie> CCookieJar::GetCookies() const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return m_cookies;
}

std::int64_t CCookieJar::Now() const
{
    // Sets timezone, the seconds west of UTC, so the result is local standard time: one hour east
    // it is -3600, and a clock of 1000 gives 4600.
    tzset();
    return m_clock() - static_cast<std::int64_t>(timezone);
}

} // namespace marvik
