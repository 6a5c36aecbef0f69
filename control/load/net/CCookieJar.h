#pragma once

#include "control/load/net/CHttpCookie.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace marvik {

class CUrl;

// The cookies of one control: set by "Set-Cookie" headers on load threads, asked for the "Cookie:"
// header of each request, and kept across sessions in the cookie file "TSLW.CKI" of the cookies
// folder, which holds the persistent cookies only.
//
// Threads: load threads add cookies and ask for headers while the window thread loads, saves and
// empties the jar; every member takes the jar's one re-entrant lock, file work included.
class CCookieJar {
public:
    // Which cookies GetCookieHeader gives (the control's CookieControl property).
    enum Mode : int {
        SubmitCookies = 0,
        SuppressCookies = 1,
        SubmitFreshCookies = 2, // only cookies set since the control started
    };

    // The current time in seconds since 1970; the system's unless a test gives its own.
    using Clock = std::function<std::int64_t()>;

    // Bounds on what servers and cookie files can make the jar keep, as browsers have them: a
    // cookie's size (nameValue, domain and path together), the cookies of one registrable domain
    // (its sites and their parent domain share them), and the cookies in all. A new cookie past a
    // count pushes out the one that has been kept longest, of its domain or of the jar.
    static constexpr std::size_t MaxCookieBytes = 4096;
    static constexpr std::size_t MaxCookiesPerDomain = 50;
    static constexpr std::size_t MaxCookies = 1000;

    CCookieJar();
    explicit CCookieJar(Clock clock);
    CCookieJar(const CCookieJar&) = delete;
    CCookieJar& operator=(const CCookieJar&) = delete;

    // Forgets every cookie and clears the dirty flag.
    void RemoveAll();
    // Keeps a cookie whose nameValue has "=" after a name, whose domain is longer than 3 characters
    // and no public suffix, which has no CR, LF or NUL to break the request header and is no
    // larger than MaxCookieBytes; it replaces the cookie of the same domain, name and path in its
    // place or comes last, within the bounds above. Returns whether it was kept.
    bool Add(CHttpCookie cookie);
    // Parses a "Set-Cookie" value received for the request URL and adds the cookie.
    void AddFromHeader(std::string_view value, const CUrl& requestUrl);
    // The "Cookie:" header value for a request: the matching cookies' nameValue texts joined by
    // "; ", in the jar's order; empty when none match or the mode suppresses cookies.
    std::string GetCookieHeader(std::string_view host, std::string_view path) const;

    // Reads the cookie file of a folder (given with a trailing "/") and adds its cookies that have
    // not expired, under the rules of Add; remembers the file for Save. Returns 0, whether or not
    // there was a file.
    int Load(const std::string& directory);
    // Writes the persistent, unexpired cookies over the cookie file by way of a new file renamed
    // over it, when the jar is dirty and a file was named. 0 when written; -1 when there was
    // nothing to do or the file could not be written, which leaves the old file as it was.
    int Save();

    void SetMode(int mode);
    int GetMode() const;
    bool IsDirty() const;
    std::string GetFilePath() const;
    std::vector<CHttpCookie> GetCookies() const;

private:
    // The time expiries are compared with: the clock's time less the C library's time-zone bias.
    std::int64_t Now() const;
    bool WriteFile(const std::string& bytes) const;
    // Replaces the cookie of the same domain, name and path, or appends the cookie after making
    // room for it. Under the lock.
    void Keep(CHttpCookie cookie);

    mutable std::recursive_mutex m_lock;
    std::vector<CHttpCookie> m_cookies;
    bool m_dirty = false;
    int m_mode = SubmitCookies;
    std::string m_filePath;
    Clock m_clock;
};

} // namespace marvik
