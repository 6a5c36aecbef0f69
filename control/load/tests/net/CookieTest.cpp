// Set-Cookie values, expiry dates and the "Cookie:" header of the jar.
#include "control/load/net/CCookieJar.h"
#include "control/load/net/CookieFile.h"
#include "control/load/net/CookieParsing.h"
#include "control/load/net/PublicSuffix.h"
#include "control/load/tests/CookieTimes.h"
#include "control/url/CUrl.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace marvik;
using namespace std::string_literals;
using test::At;
using test::DateText;

namespace {

// name: nameValue | domain | path | expiry or "transient" [| secure]
std::string Describe(const CHttpCookie& cookie)
{
    std::string text = cookie.name + ": " + cookie.nameValue + " | " + cookie.domain + " | "
        + cookie.path + " | " + (cookie.transient ? "transient" : DateText(cookie.expiry));
    return cookie.secure ? text + " | secure" : text;
}

TEST(CookieExpiry, ReadsDayMonthYearAndClock)
{
    struct Case {
        std::string date;
        int receivedIn; // the current year
        std::optional<std::string> expiry;
    };
    const Case cases[] = {
        // Two-digit years fall in the current century, or the next when already past.
        { "Wednesday, 09-Nov-99 23:12:40 GMT", 1998, "1999-11-09 23:12:40" },
        { "Wednesday, 09-Nov-99 23:12:40 GMT", 2000, "2036-02-05 23:12:40" },
        { "Sat, 01-Jan-05 00:00:01 GMT", 2004, "2005-01-01 00:00:01" },
        // The limit of 5 February 2036 keeps the clock time.
        { "Sun, 01-Jun-2040 10:20:30 GMT", 2000, "2036-02-05 10:20:30" },
        { "Mon, 10-Mar-2036 01:02:03 GMT", 2000, "2036-02-05 01:02:03" },
        { "Wed, 06-Feb-2036 01:02:03 GMT", 2000, "2036-02-05 01:02:03" },
        { "Tue, 05-Feb-2036 01:02:03 GMT", 2000, "2036-02-05 01:02:03" },
        { "Tue, 31-Jan-2036 01:02:03 GMT", 2000, "2036-01-31 01:02:03" },
        // Without a clock, or with part of one, the day ends at 23:59:59.
        { "Thu, 09-Nov-2000", 2000, "2000-11-09 23:59:59" },
        { "09 nov 2000 14:30", 2000, "2000-11-09 14:30:59" },
        { "09-NOV-2000 14:30:5", 2000, "2000-11-09 14:30:59" },
        { "Wed, 09-Nov-2000 14:", 2000, "2000-11-09 14:59:59" },
        // Month letters that name none are December; so are those after a one-digit day.
        { "01-Foo-2000", 2000, "2000-12-01 23:59:59" },
        { "9-Nov-99 23:12:40", 1998, "2009-12-09 23:12:40" },
        // Cut short: day, month or year beyond the text.
        { "Wed, 09-Nov", 2000, std::nullopt },
        { "Wed, 09-Nov-", 2000, std::nullopt },
        { "Wed, 09-No", 2000, std::nullopt },
        { "Wed, 9", 2000, std::nullopt },
        { "never", 2000, std::nullopt },
        { "", 2000, std::nullopt },
        // Times a 32-bit expiry cannot hold.
        { "01-Jan-1960 00:00:00", 2000, std::nullopt },
        { "01-Jan-1000000000000", 2000, "2036-02-05 23:59:59" },
        { "2000000000", 2000, std::nullopt },
    };
    for (const Case& c : cases) {
        const auto expiry = ParseCookieExpiry(c.date, At(c.receivedIn, 6, 1));
        ASSERT_EQ(expiry.has_value(), c.expiry.has_value()) << c.date;
        if (expiry) {
            EXPECT_EQ(DateText(*expiry), *c.expiry) << c.date;
        }
    }
}

TEST(SetCookie, StoresOrRefusesTheCookie)
{
    struct Case {
        std::string value;
        std::string url;
        std::optional<std::string> stored; // nothing: refused
    };
    const std::string url = "http://www.example.com/dir/page.cgi";
    const std::string defaults = " | www.example.com | /dir/page.cgi | transient";
    const Case cases[] = {
        // Defaults: the request's host and whole path, transient.
        { "id=42", url, "id: id=42" + defaults },
        { "  id=42  ;", url, "id: id=42" + defaults },
        { "a=b=c", url, "a: a=b=c" + defaults },
        { "SID=\"x; y\"", url, "SID: SID=x; y" + defaults },
        // Attributes, ignoring their case; unknown ones and their values are skipped.
        { "id=1; Path=/; EXPIRES=Wed, 09-Nov-2005 23:12:40 GMT; secure", url,
            "id: id=1 | www.example.com | / | 2005-11-09 23:12:40 | secure" },
        { "id=1; version=1; max-age=5; path=/p", url,
            "id: id=1 | www.example.com | /p | transient" },
        { "id=1; expires=never", url, "id: id=1" + defaults },
        // A name is needed before the '='.
        { "=value", url, std::nullopt },
        { "novalue", url, std::nullopt },
        { "", url, std::nullopt },
        // Domains longer than 3 characters only.
        { "id=1", "http://abc/", std::nullopt },
        { "id=1", "http://abcd/", "id: id=1 | abcd | / | transient" },
        // A domain attribute holds the request host, on a dot boundary, and an inner dot.
        { "id=1; domain=example.com", url, "id: id=1 | example.com | /dir/page.cgi | transient" },
        { "id=1; domain=.example.com", url, "id: id=1 | .example.com | /dir/page.cgi | transient" },
        { "id=1; domain=www.example.com", url, "id: id=1" + defaults },
        { "id=1; domain=example.com", "http://example.com/",
            "id: id=1 | example.com | / | transient" },
        { "id=1; domain=.example.com", "http://example.com/", std::nullopt },
        { "id=1; domain=example.com", "http://www.badexample.com/", std::nullopt },
        { "id=1; domain=.com", url, std::nullopt },
        { "id=1; domain=com", url, std::nullopt },
        { "id=1; domain=other.org", url, std::nullopt },
        { "id=1; domain=EXAMPLE.com", url, std::nullopt },
        { "id=1; domain=", url, std::nullopt },
        // No public suffix, by the system's list, however many labels it has; a name the list
        // does not know keeps its cookies.
        { "id=1; domain=.co.uk", "http://shop.example.co.uk/", std::nullopt },
        { "id=1; domain=co.uk", "http://shop.example.co.uk/", std::nullopt },
        { "id=1; domain=.com", "http://shop.example.co.uk/", std::nullopt },
        { "id=1; domain=example.co.uk", "http://shop.example.co.uk/",
            "id: id=1 | example.co.uk | / | transient" },
        { "id=1; domain=.example.co.uk", "http://shop.example.co.uk/",
            "id: id=1 | .example.co.uk | / | transient" },
        { "id=1; domain=.github.io", "http://nurse.github.io/", std::nullopt },
        { "id=1; domain=nurse.github.io", "http://nurse.github.io/",
            "id: id=1 | nurse.github.io | / | transient" },
        { "id=1", "http://co.uk/", std::nullopt },
        { "id=1", "http://localhost/", "id: id=1 | localhost | / | transient" },
        { "id=1; domain=.corp.lan", "http://ward.corp.lan/",
            "id: id=1 | .corp.lan | / | transient" },
        // At most 4 KB: name and value, domain and path together.
        { "id=" + std::string(4096 - 3 - 15 - 1, 'v') + "; path=/", url,
            "id: id=" + std::string(4096 - 3 - 15 - 1, 'v')
                + " | www.example.com | / | transient" },
        { "id=" + std::string(4096 - 3 - 15, 'v') + "; path=/", url, std::nullopt },
        // A host given as an address takes only itself as a domain.
        { "id=1", "http://192.168.1.5/", "id: id=1 | 192.168.1.5 | / | transient" },
        { "id=1; domain=192.168.1.5", "http://192.168.1.5/",
            "id: id=1 | 192.168.1.5 | / | transient" },
        { "id=1; domain=168.1.5", "http://192.168.1.5/", std::nullopt },
        // A local page has no host to give its cookies.
        { "id=1", "file:///c:/page.htm", std::nullopt },
        // Nothing that would break the request header.
        { "id=1\r\nX-Injected: 1", url, std::nullopt },
        { "id=1\nX: 2; path=/", url, std::nullopt },
        { "id=1; path=/\r", url, std::nullopt },
        { "id=1\0x"s, url, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.substr(0, 60));
        CCookieJar jar([] { return At(2000, 1, 1); });
        jar.AddFromHeader(c.value, CUrl(c.url));
        const std::vector<CHttpCookie> cookies = jar.GetCookies();
        if (!c.stored) {
            EXPECT_TRUE(cookies.empty());
            EXPECT_FALSE(jar.IsDirty());
            continue;
        }
        ASSERT_EQ(cookies.size(), 1u);
        EXPECT_EQ(Describe(cookies[0]), *c.stored);
        EXPECT_TRUE(cookies[0].fresh);
        EXPECT_TRUE(jar.IsDirty());
    }
}

// A system without any suffix list still keeps no cookie for a whole top-level domain.
TEST(PublicSuffix, WithoutAListASingleLabelIsASuffix)
{
    const std::pair<const char*, bool> cases[] = {
        { "com", true },
        { ".COM", true },
        { "localhost", true },
        { "example.com", false },
        { ".example.com", false },
    };
    for (const auto& [domain, suffix] : cases)
        EXPECT_EQ(IsPublicSuffixIn(nullptr, domain), suffix) << domain;
}

// Bounds on what the jar keeps: a new cookie past one pushes out the oldest of its registrable
// domain, or of the jar.
TEST(CookieJarBounds, KeepTheNewestCookiesOfADomainAndOfTheJar)
{
    struct Sent {
        std::string host;
        std::string domain; // the domain attribute; empty for none
        int count;
    };
    struct Case {
        const char* what;
        std::vector<Sent> sent; // in turn, cookies named "c", host and number
        std::vector<std::pair<std::string, std::size_t>> kept; // cookies kept per domain
        std::size_t total;
        std::string oldest; // the first cookie kept
    };
    std::vector<Sent> sites;
    for (int i = 0; i < 22; ++i)
        sites.push_back({ "site" + std::to_string(i) + ".com", "", 50 });
    const Case cases[] = {
        { "60 for one host", { { "www.example.com", "", 60 } }, { { "www.example.com", 50 } }, 50,
            "cwww.example.com10" },
        { "the sites of a domain share its bound",
            { { "www.example.co.uk", "", 30 }, { "shop.example.co.uk", ".example.co.uk", 30 } },
            { { "www.example.co.uk", 20 }, { ".example.co.uk", 30 } }, 50, "cwww.example.co.uk10" },
        { "another domain's cookies stay",
            { { "other.example.org", "", 10 }, { "www.example.com", "", 60 } },
            { { "other.example.org", 10 }, { "www.example.com", 50 } }, 60, "cother.example.org0" },
        { "an address is a domain of its own", { { "127.0.0.1", "", 60 }, { "127.0.0.2", "", 5 } },
            { { "127.0.0.1", 50 }, { "127.0.0.2", 5 } }, 55, "c127.0.0.110" },
        { "a thousand in all", sites,
            { { "site1.com", 0 }, { "site2.com", 50 }, { "site21.com", 50 } }, 1000,
            "csite2.com0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCookieJar jar([] { return At(2000, 1, 1); });
        for (const Sent& sent : c.sent) {
            const CUrl page("http://" + sent.host + "/");
            const std::string domain = sent.domain.empty() ? "" : "; domain=" + sent.domain;
            for (int i = 0; i < sent.count; ++i)
                jar.AddFromHeader("c" + sent.host + std::to_string(i) + "=1" + domain, page);
        }
        const std::vector<CHttpCookie> cookies = jar.GetCookies();
        ASSERT_EQ(cookies.size(), c.total);
        EXPECT_EQ(cookies.front().name, c.oldest);
        for (const auto& [domain, count] : c.kept) {
            EXPECT_EQ(std::count_if(cookies.begin(), cookies.end(),
                          [&](const CHttpCookie& cookie) { return cookie.domain == domain; }),
                count)
                << domain;
        }
    }
}

// A jar filled as a session would: a file read at start, then cookies from several servers.
class CookieHeader : public testsupport::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        CHttpCookie stored;
        stored.nameValue = "file=8";
        stored.name = "file";
        stored.domain = "www.example.com";
        stored.path = "/";
        stored.expiry = static_cast<std::int32_t>(At(2010, 1, 1));
        writeFile(std::string(CookieFileName), WriteCookieFile({ stored }));
        jar.Load(dir().string() + "/");

        const CUrl page("http://www.example.com/dir/page.cgi");
        jar.AddFromHeader("page=1", page);
        jar.AddFromHeader("site=2; domain=example.com; path=/", page);
        jar.AddFromHeader("dot=3; domain=.example.com; path=/", page);
        jar.AddFromHeader("root=4; path=/", page);
        jar.AddFromHeader("old=5; path=/; expires=Fri, 01-Jan-1999 00:00:00 GMT", page);
        jar.AddFromHeader("keep=6; path=/; expires=Fri, 01-Jan-2010 00:00:00 GMT", page);
        jar.AddFromHeader("ip=7", CUrl("http://192.168.1.5/"));
    }

    std::int64_t now = At(2000, 1, 1);
    CCookieJar jar { [this] { return now; } };
};

TEST_F(CookieHeader, GivesTheMatchingCookiesInOrder)
{
    struct Case {
        std::string host, path;
        int mode = CCookieJar::SubmitCookies;
        std::string header;
        std::int64_t now = At(2000, 1, 1);
    };
    const std::string all = "file=8; page=1; site=2; dot=3; root=4; keep=6";
    const Case cases[] = {
        { "www.example.com", "/dir/page.cgi", CCookieJar::SubmitCookies, all },
        // Paths: the request path begins with the cookie's; an empty one matches "/".
        { "www.example.com", "/dir/page.cgi?x=1", CCookieJar::SubmitCookies, all },
        { "www.example.com", "/dir/", CCookieJar::SubmitCookies,
            "file=8; site=2; dot=3; root=4; keep=6" },
        { "www.example.com", "", CCookieJar::SubmitCookies,
            "file=8; site=2; dot=3; root=4; keep=6" },
        { "www.example.com", "/DIR/page.cgi", CCookieJar::SubmitCookies,
            "file=8; site=2; dot=3; root=4; keep=6" },
        // Domains, on a dot boundary and with their case.
        { "example.com", "/", CCookieJar::SubmitCookies, "site=2" },
        { "a.example.com", "/", CCookieJar::SubmitCookies, "site=2; dot=3" },
        { "WWW.example.com", "/", CCookieJar::SubmitCookies, "site=2; dot=3" },
        { "badexample.com", "/", CCookieJar::SubmitCookies, "" },
        { "www.badexample.com", "/", CCookieJar::SubmitCookies, "" },
        { "192.168.1.5", "/", CCookieJar::SubmitCookies, "ip=7" },
        { "10.168.1.5", "/", CCookieJar::SubmitCookies, "" },
        // Modes.
        { "www.example.com", "/", CCookieJar::SuppressCookies, "" },
        { "www.example.com", "/dir/page.cgi", CCookieJar::SubmitFreshCookies,
            "page=1; site=2; dot=3; root=4; keep=6" },
        // Persistent cookies end at their expiry; transient ones last the session.
        { "www.example.com", "/dir/page.cgi", CCookieJar::SubmitCookies,
            "page=1; site=2; dot=3; root=4", At(2010, 1, 1) },
        { "www.example.com", "/dir/page.cgi", CCookieJar::SubmitCookies, all,
            At(2009, 12, 31, 23, 59, 59) },
    };
    for (const Case& c : cases) {
        now = c.now;
        jar.SetMode(c.mode);
        EXPECT_EQ(jar.GetCookieHeader(c.host, c.path), c.header)
            << c.host << " " << c.path << " mode " << c.mode << " " << DateText(c.now);
    }
}

TEST_F(CookieHeader, SameNameDomainAndPathReplaceInPlace)
{
    const CUrl page("http://www.example.com/dir/page.cgi");
    jar.AddFromHeader("site=22; domain=example.com; path=/", page);
    jar.AddFromHeader("site=23; path=/", page); // another domain
    jar.AddFromHeader("site=24; domain=example.com; path=/dir", page); // another path
    jar.AddFromHeader("root=; path=/; expires=Fri, 01-Jan-1999 00:00:00 GMT", page); // deleted
    EXPECT_EQ(jar.GetCookieHeader("www.example.com", "/dir/page.cgi"),
        "file=8; page=1; site=22; dot=3; keep=6; site=23; site=24");
}

} // namespace
