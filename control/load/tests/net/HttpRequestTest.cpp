// The requests the HTTP source writes, byte for byte as the scripted server receives them.
#include "control/load/host/Base64Encode.h"
#include "control/load/tests/HttpTesting.h"
#include "testsupport/LoopbackListener.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

using namespace marvik;
using testsupport::LoopbackListener;

namespace {

class HttpRequestTest : public test::HttpTest {
protected:
    // Replaces "{port}" with the server's port, "{A}" with the two Accept lines and "{U}" with the
    // User-Agent line of the default settings.
    std::string Expand(std::string text) const
    {
        const std::pair<std::string, std::string> fields[] = {
            { "{port}", std::to_string(server.port()) },
            { "{A}", "Accept: image/gif, image/jpeg, */*\r\nAccept-Language: en\r\n" },
            { "{U}", "User-Agent: Quillon Pro V3.1  Win32\r\n" },
        };
        for (const auto& [field, value] : fields) {
            for (std::size_t at; (at = text.find(field)) != std::string::npos;)
                text.replace(at, field.size(), value);
        }
        return text;
    }

    // Opens a source for the URL and returns the request the server received.
    std::string Sent(const CUrl& url)
    {
        const std::size_t before = server.requests().size();
        UrlSourcePtr source = Source(url);
        EXPECT_TRUE(source->Open(false));
        EXPECT_TRUE(source->IsOk());
        if (!server.waitForRequests(before + 1))
            return "(no request)";
        return server.requests()[before].bytes;
    }

    void UseProxy()
    {
        host.settings.ProxyServer = "127.0.0.1";
        host.settings.ProxyPort = server.port();
    }
};

struct RequestCase {
    const char* name;
    std::string url; // "{port}" stands for the server's
    int method = CUrl::MethodGet;
    std::string query; // replaces the URL's when the method is POST
    int flags = 0; // added to the URL's
    std::function<void(test::HttpPageHost&, CUrl&)> setUp;
    std::string expected; // the request as the server records it, a POST body by its length
};

} // namespace

TEST_F(HttpRequestTest, RequestsCarryTheirSettingsByteForByte)
{
    const auto proxy = [this](test::HttpPageHost&, CUrl&) { UseProxy(); };
    const std::vector<RequestCase> cases = {
        // Direct and proxied: only the proxy sees the scheme and host in the request line.
        { "direct GET", "http://web.test:{port}/dir/page.htm?x=1", CUrl::MethodGet, "", 0, nullptr,
            "GET /dir/page.htm?x=1 HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n\r\n" },
        { "proxied GET", "http://www.example.com/dir/page.htm?x=1", CUrl::MethodGet, "", 0, proxy,
            "GET http://www.example.com/dir/page.htm?x=1 HTTP/1.0\r\n{A}{U}"
            "Host: www.example.com\r\n\r\n" },
        { "proxied, explicit port", "http://www.example.com:8080", CUrl::MethodGet, "", 0, proxy,
            "GET http://www.example.com:8080/ HTTP/1.0\r\n{A}{U}Host: "
            "www.example.com:8080\r\n\r\n" },
        { "empty path", "http://web.test:{port}", CUrl::MethodGet, "", 0, nullptr,
            "GET / HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n\r\n" },
        { "HEAD", "http://web.test:{port}/page.htm?x=1", CUrl::MethodHead, "", 0, nullptr,
            "HEAD /page.htm?x=1 HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\nPragma: "
            "no-cache\r\n\r\n" },
        { "proxied HEAD", "http://www.example.com/page.htm", CUrl::MethodHead, "", 0, proxy,
            "HEAD http://www.example.com/page.htm HTTP/1.0\r\n{A}{U}Host: www.example.com\r\n"
            "Pragma: no-cache\r\n\r\n" },

        // POST: the body is the query without its "?", and its length is the body's.
        { "POST", "http://web.test:{port}/form.cgi", CUrl::MethodPost, "?a=1&b=2", 0, nullptr,
            "POST /form.cgi HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\nPragma: no-cache\r\n"
            "Content-type: application/x-www-form-urlencoded\r\nContent-Length: 7\r\n\r\na=1&b=2" },
        { "proxied POST", "http://www.example.com/form.cgi", CUrl::MethodPost, "?a=1", 0, proxy,
            "POST http://www.example.com/form.cgi HTTP/1.0\r\n{A}{U}Host: www.example.com\r\n"
            "Pragma: no-cache\r\nContent-type: application/x-www-form-urlencoded\r\n"
            "Content-Length: 3\r\n\r\na=1" },
        { "empty POST", "http://web.test:{port}/form.cgi", CUrl::MethodPost, "", 0, nullptr,
            "POST /form.cgi HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\nPragma: no-cache\r\n"
            "Content-type: application/x-www-form-urlencoded\r\nContent-Length: 0\r\n\r\n" },
        { "POST without ?", "http://web.test:{port}/form.cgi", CUrl::MethodPost, "text=hello", 0,
            nullptr,
            "POST /form.cgi HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\nPragma: no-cache\r\n"
            "Content-type: application/x-www-form-urlencoded\r\nContent-Length: 10\r\n\r\n"
            "text=hello" },
        { "POST with extra lines", "http://web.test:{port}/form.cgi", CUrl::MethodPost, "?q", 0,
            [](test::HttpPageHost&, CUrl& url) { url.extra = "X-One: 1\r\nX-Two: 2\r\n"; },
            "POST /form.cgi HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\nPragma: no-cache\r\n"
            "Content-type: application/x-www-form-urlencoded\r\nContent-Length: 1\r\n"
            "X-One: 1\r\nX-Two: 2\r\n\r\nq" },
        { "GET with extra lines", "http://web.test:{port}/", CUrl::MethodGet, "", 0,
            [](test::HttpPageHost&, CUrl& url) { url.extra = "X-One: 1\r\n"; },
            "GET / HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\nX-One: 1\r\n\r\n" },

        // User-Agent: the browser name, then the product unless it is the product.
        { "agent, empty name", "http://web.test:{port}/", CUrl::MethodGet, "", 0,
            [](test::HttpPageHost& h, CUrl&) { h.settings.BrowserName.clear(); },
            "GET / HTTP/1.0\r\n{A}User-Agent: Quillon Pro V3.1 Win32\r\n"
            "Host: web.test:{port}\r\n\r\n" },
        { "agent, own name", "http://web.test:{port}/", CUrl::MethodGet, "", 0,
            [](test::HttpPageHost& h, CUrl&) { h.settings.BrowserName = "Ostrava/2.1"; },
            "GET / HTTP/1.0\r\n{A}User-Agent: Ostrava/2.1 Quillon Pro V3.1 Win32\r\n"
            "Host: web.test:{port}\r\n\r\n" },
        { "agent, the product's name", "http://web.test:{port}/", CUrl::MethodGet, "", 0,
            [](test::HttpPageHost& h, CUrl&) { h.settings.BrowserName = "Quillon Pro V3.1"; },
            "GET / HTTP/1.0\r\n{A}User-Agent: Quillon Pro V3.1  Win32\r\n"
            "Host: web.test:{port}\r\n\r\n" },

        // From and Referer.
        { "From", "http://web.test:{port}/", CUrl::MethodGet, "", 0,
            [](test::HttpPageHost& h, CUrl&) { h.settings.FromName = "nurse@example.com"; },
            "GET / HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\nFrom: nurse@example.com\r\n\r\n" },
        { "Referer on", "http://web.test:{port}/next.htm", CUrl::MethodGet, "", 0,
            [](test::HttpPageHost&, CUrl& url) { url.referer = "http://web.test/index.htm"; },
            "GET /next.htm HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n"
            "Referer: http://web.test/index.htm\r\n\r\n" },
        { "Referer off", "http://web.test:{port}/next.htm", CUrl::MethodGet, "", 0,
            [](test::HttpPageHost& h, CUrl& url) {
                url.referer = "http://web.test/index.htm";
                h.settings.ShowReferer = false;
            },
            "GET /next.htm HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n\r\n" },
        // The control's own pages and local files are never named to a server.
        { "Referer of an internal page", "http://web.test:{port}/next.htm", CUrl::MethodGet, "", 0,
            [](test::HttpPageHost&, CUrl& url) { url.referer = "Quillon://Internal/315"; },
            "GET /next.htm HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n\r\n" },
        { "Referer of a command", "http://web.test:{port}/next.htm", CUrl::MethodGet, "", 0,
            [](test::HttpPageHost&, CUrl& url) { url.referer = "Quillon://Command/load"; },
            "GET /next.htm HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n\r\n" },
        { "Referer of a local file", "http://web.test:{port}/next.htm", CUrl::MethodGet, "", 0,
            [](test::HttpPageHost&, CUrl& url) { url.referer = "file:///home/nurse/notes.htm"; },
            "GET /next.htm HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n\r\n" },

        // Authorization only after a 401 (the flag), only with a name or password, and only to
        // the site they were given for.
        { "Authorization", "http://web.test:{port}/", CUrl::MethodGet, "", CUrl::FlagAuthorization,
            [](test::HttpPageHost& h, CUrl& url) {
                h.settings.AuthenticName = "Aladdin";
                h.settings.AuthenticPassword = "open sesame";
                h.settings.AuthenticSite = SiteOf(url);
            },
            "GET / HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n"
            "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n\r\n" },
        { "Authorization, password only", "http://web.test:{port}/", CUrl::MethodGet, "",
            CUrl::FlagAuthorization,
            [](test::HttpPageHost& h, CUrl& url) {
                h.settings.AuthenticPassword = "x";
                h.settings.AuthenticSite = SiteOf(url);
            },
            "GET / HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\nAuthorization: Basic Ong=\r\n\r\n" },
        { "Authorization, no credentials", "http://web.test:{port}/", CUrl::MethodGet, "",
            CUrl::FlagAuthorization,
            [](test::HttpPageHost& h, CUrl& url) { h.settings.AuthenticSite = SiteOf(url); },
            "GET / HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n\r\n" },
        { "credentials without the flag", "http://web.test:{port}/", CUrl::MethodGet, "", 0,
            [](test::HttpPageHost& h, CUrl& url) {
                h.settings.AuthenticName = "Aladdin";
                h.settings.AuthenticSite = SiteOf(url);
            },
            "GET / HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n\r\n" },
        { "credentials for another site", "http://web.test:{port}/", CUrl::MethodGet, "",
            CUrl::FlagAuthorization,
            [](test::HttpPageHost& h, CUrl&) {
                h.settings.AuthenticName = "Aladdin";
                h.settings.AuthenticSite = "http://web.test:1";
            },
            "GET / HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n\r\n" },
        { "credentials given for no site", "http://web.test:{port}/", CUrl::MethodGet, "",
            CUrl::FlagAuthorization,
            [](test::HttpPageHost& h, CUrl&) { h.settings.AuthenticName = "Aladdin"; },
            "GET / HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n\r\n" },

        // Cookie: the jar's cookies for the host and path.
        { "Cookie", "http://web.test:{port}/shop/cart.htm", CUrl::MethodGet, "", 0,
            [](test::HttpPageHost& h, CUrl&) {
                h.jar->Add({ "", "sid=42", "web.test", "/shop" });
                h.jar->Add({ "", "lang=en", "web.test", "/" });
                h.jar->Add({ "", "other=1", "web.test", "/blog" });
                h.jar->Add({ "", "far=1", "far.test", "/" });
            },
            "GET /shop/cart.htm HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n"
            "Cookie: sid=42; lang=en\r\n\r\n" },
        { "Cookie suppressed", "http://web.test:{port}/", CUrl::MethodGet, "", 0,
            [](test::HttpPageHost& h, CUrl&) {
                h.jar->Add({ "", "sid=42", "web.test", "/" });
                h.jar->SetMode(CCookieJar::SuppressCookies);
            },
            "GET / HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\n\r\n" },

        // Pragma: for every method but a plain GET, and for a GET with the no-cache flag.
        { "GET without cache", "http://web.test:{port}/", CUrl::MethodGetNoCache, "", 0, nullptr,
            "GET / HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\nPragma: no-cache\r\n\r\n" },
        { "GET with flag 0x01", "http://web.test:{port}/", CUrl::MethodGet, "", CUrl::FlagNoCache,
            nullptr, "GET / HTTP/1.0\r\n{A}{U}Host: web.test:{port}\r\nPragma: no-cache\r\n\r\n" },

        // Exclusions: the host itself and hosts of its domain go direct.
        { "excluded host", "http://corp.lan:{port}/x", CUrl::MethodGet, "", 0,
            [this](test::HttpPageHost& h, CUrl&) {
                UseProxy();
                h.settings.ProxyExclusions = { "corp.lan" };
            },
            "GET /x HTTP/1.0\r\n{A}{U}Host: corp.lan:{port}\r\n\r\n" },
        { "host in an excluded domain", "http://intra.corp.lan:{port}/x", CUrl::MethodGet, "", 0,
            [this](test::HttpPageHost& h, CUrl&) {
                UseProxy();
                h.settings.ProxyExclusions = { "other.lan", "corp.lan" };
            },
            "GET /x HTTP/1.0\r\n{A}{U}Host: intra.corp.lan:{port}\r\n\r\n" },
        { "host only ending like one", "http://mycorp.lan:{port}/x", CUrl::MethodGet, "", 0,
            [this](test::HttpPageHost& h, CUrl&) {
                UseProxy();
                h.settings.ProxyExclusions = { "corp.lan" };
            },
            "GET http://mycorp.lan:{port}/x HTTP/1.0\r\n{A}{U}Host: mycorp.lan:{port}\r\n\r\n" },
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.settings = {};
        host.jar->RemoveAll();
        host.jar->SetMode(CCookieJar::SubmitCookies);
        CUrl url(Expand(c.url));
        url.method = c.method;
        if (c.method == CUrl::MethodPost)
            url.query = c.query;
        url.flags |= c.flags;
        if (c.setUp)
            c.setUp(host, url);
        EXPECT_EQ(Sent(url), Expand(c.expected));
    }
}

TEST_F(HttpRequestTest, ProxyCredentialsGoOnceAskedForAndThenWithEveryProxiedRequest)
{
    UseProxy();
    host.settings.ProxyExclusions = { "direct.test" };
    host.settings.ProxyCredentials = MakeProxyCredentials("proxy", "secret");
    const std::string credentials = "Proxy-Authorization: Basic cHJveHk6c2VjcmV0\r\n";
    CUrl page("http://www.example.com/a.htm");
    CUrl asked = page;
    asked.flags |= CUrl::FlagProxyAuthorization;
    const CUrl direct(Expand("http://direct.test:{port}/a.htm"));

    const std::string plain = "GET http://www.example.com/a.htm HTTP/1.0\r\n{A}{U}"
                              "Host: www.example.com\r\n";
    // Not before the proxy asked (a 407 sets the flag)...
    EXPECT_EQ(Sent(page), Expand(plain + "\r\n"));
    // ...then with the request that answers it...
    EXPECT_EQ(Sent(asked), Expand(plain + credentials + "\r\n"));
    // ...and from then on with every proxied request of the control: the copies of the settings
    // that the requests take share the flag,
    EXPECT_EQ(Sent(page), Expand(plain + credentials + "\r\n"));
    // but never to a host that goes direct.
    EXPECT_EQ(
        Sent(direct), Expand("GET /a.htm HTTP/1.0\r\n{A}{U}Host: direct.test:{port}\r\n\r\n"));

    // Without a user name there is no credential text, and nothing is sent.
    host.settings.ProxyCredentials = MakeProxyCredentials("", "secret");
    EXPECT_EQ(Sent(asked), Expand(plain + "\r\n"));
}

// The scripted server keeps a POST's body by its length; the line ends the source sends after it
// are seen here, on a bare connection.
TEST_F(HttpRequestTest, APostEndsWithTwoLineEndsAfterItsBody)
{
    LoopbackListener listener;
    CUrl url("http://web.test:" + std::to_string(listener.port()) + "/form.cgi");
    url.method = CUrl::MethodPost;
    url.query = "?a=1&b=2";
    UrlSourcePtr source = Source(url);
    ASSERT_TRUE(source->Open(false));
    const int peer = listener.accept();
    ASSERT_NE(peer, -1);
    const std::string expected = "POST /form.cgi HTTP/1.0\r\n"
                                 "Accept: image/gif, image/jpeg, */*\r\nAccept-Language: en\r\n"
                                 "User-Agent: Quillon Pro V3.1  Win32\r\n"
                                 "Host: web.test:"
        + std::to_string(listener.port())
        + "\r\nPragma: no-cache\r\nContent-type: application/x-www-form-urlencoded\r\n"
          "Content-Length: 7\r\n\r\na=1&b=2\r\n\r\n";
    std::string received;
    char buffer[1024];
    while (received.size() < expected.size()) {
        const ssize_t got = recv(peer, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(received, expected);
}

TEST_F(HttpRequestTest, OpenFailsWhenTheRequestCannotBeSent)
{
    LoopbackListener refusing(LoopbackListener::Refusing);
    const std::string closed = std::to_string(refusing.port());
    struct Case {
        const char* name;
        std::string url;
        int proxyPort; // 0: no proxy
    };
    const Case cases[] = {
        { "closed port", "http://web.test:" + closed + "/", 0 },
        // The port 65536 further on would reach the server if it were cut to 16 bits.
        { "port above 65535", "http://web.test:" + std::to_string(server.port() + 65536) + "/", 0 },
        { "port 0", "http://web.test:0/", 0 },
        { "negative port", "http://web.test:-1/", 0 },
        { "unknown host", Expand("http://nowhere.test:{port}/"), 0 },
        { "proxy at a closed port", Expand("http://web.test:{port}/"), refusing.port() },
    };
    answer = [](const std::string& name) {
        return name == "nowhere.test" ? std::nullopt : std::optional<uint32_t>(htonl(0x7f000001));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.settings = {};
        host.settings.ProxyServer = c.proxyPort ? "127.0.0.1" : "";
        host.settings.ProxyPort = c.proxyPort;
        UrlSourcePtr source = Source(CUrl(c.url));
        EXPECT_FALSE(source->Open(false));
        EXPECT_FALSE(source->IsOk());
        char byte;
        EXPECT_EQ(source->Read(&byte, 1), 0u);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST(HttpSettings, UseProxyForFollowsTheExclusionRule)
{
    struct Case {
        std::string server;
        int port;
        std::vector<std::string> exclusions;
        std::string host;
        bool proxied;
    };
    const Case cases[] = {
        { "", 0, {}, "web.test", false }, // no proxy
        { "proxy.lan", 0, {}, "web.test", true },
        { "", 3128, {}, "web.test", true }, // a port alone: the proxy on this machine
        { "proxy.lan", 3128, { "corp.lan" }, "corp.lan", false },
        { "proxy.lan", 3128, { "corp.lan" }, "intra.corp.lan", false },
        { "proxy.lan", 3128, { "corp.lan" }, "mycorp.lan", true },
        { "proxy.lan", 3128, { "corp.lan" }, "Corp.lan", true }, // case-sensitive
        { "proxy.lan", 3128, { "corp.lan" }, "corp.lan.example.com", true },
        { "proxy.lan", 3128, { "corp.lan" }, "corp.lan.corp.lan", false }, // the entry twice
        { "proxy.lan", 3128, { "web.test", "corp.lan" }, "a.corp.lan", false },
        { "proxy.lan", 3128, { "a.corp.lan" }, "corp.lan", true },
    };
    for (const Case& c : cases) {
        CRequestSettings settings;
        settings.ProxyServer = c.server;
        settings.ProxyPort = c.port;
        settings.ProxyExclusions = c.exclusions;
        EXPECT_EQ(UseProxyFor(settings, c.host), c.proxied) << c.host << " via " << c.server;
    }
}

TEST(HttpSettings, Base64EncodesInGroupsOfThreeWithPadding)
{
    const std::pair<std::string, std::string> cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" },
        { "foobar", "Zm9vYmFy" },
        { std::string("\xfb\xff\xbf\0", 4), "+/+/AA==" },
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(Base64Encode(bytes), text) << bytes;
    EXPECT_EQ(MakeProxyCredentials("proxy", ""), "cHJveHk6");
    EXPECT_EQ(MakeProxyCredentials("", "secret"), "");
}
