// Page and object load jobs against the scripted server: the requests a job makes for redirects,
// credential retries and the pass limit, the states it goes through and what reaches Load.
#include "control/load/tests/LoadJobTesting.h"

#include "testsupport/LoopbackListener.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

using namespace marvik;
using testsupport::HttpStep;

namespace {

// Picks the job class a case starts: CPageLoadJob or CObjectLoadJob. The two differ in places,
// such as a .gif URL, which a page job wraps without a request and an object job fetches.
enum class Kind { Page, Object };

// What the control's settings hold for a case.
enum class Settings {
    Plain,
    Credentials, // AuthenticName "user", AuthenticPassword "pw", given for http://web.test:<port>
    CredentialsElsewhere, // the same, given for the same host on another port
    Proxy, // through the scripted server as proxy, no proxy credentials
    ProxyCredentials, // through it with the credentials "proxy" and "secret"
};

// One row of passCases. The url, responses and loaded texts may hold placeholders, because the
// server's port is known only at run time; Fill resolves them when the row is run. The requests
// are compared as they stand, so they name targets without a port.
struct PassCase {
    const char* name;
    Kind kind;
    // "{web}" stands for http://web.test:<port>, "{other}" for http://other.test:<port>, "{file}"
    // for the file URL of a local file; proxied cases name a host without a port.
    std::string url;
    Settings settings;
    // Responses by target, each sent whole in turn; the last serves every request after.
    std::map<std::string, std::vector<std::string>> responses;
    // The requests the server saw: the request line, then each Authorization or
    // Proxy-Authorization line and the body, "|" between.
    std::vector<std::string> requests;
    // A pass that makes a request adds "0 1". A followed redirect or a credential retry starts
    // another pass, so one redirect and a good page give "0 1 0 1 2 3". Rows that end in 4 never
    // reach Load; a wrapper page makes no request and so adds no 0.
    std::string states; // set on the loadable, in order
    // Independent of the last state: a 401 that stays unanswered ends in state 3, as a good page
    // does, but with PageLoadFailed here.
    int status; // GetLoadStatus at the end
    // An empty string differs from none: the HEAD row expects Load to be called and to read
    // nothing, while a refused redirect expects no call at all.
    std::optional<std::string> loaded; // what Load read; none when Load was not called
    bool media = false; // told it is a media wrapper page
    int method = CUrl::MethodGet;
    // Written with its leading "?", which is not part of the body sent: "?a=1&b=2" arrives as
    // "a=1&b=2".
    std::string query = ""; // of a POST
};

// Joins copies with nothing between them, so a state text needs its own trailing space: Repeat("0
// 1 ", 17) + "4" gives seventeen passes and then the failure.
std::string Repeat(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// This and the constants below must stay above passCases. Objects with dynamic initialisation in
// one file are initialised in order of definition, and the table copies these strings. Found has
// no blank line at its end, so that a row can add its Location first.
const std::string Found = "HTTP/1.0 302 Found\r\n";
const std::string Ok = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n";
// Complete head, blank line included; a row appends the body. Different bodies, such as "denied"
// and "again", show which of two responses reached Load.
const std::string Denied
    = "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"r\"\r\n\r\n";
const std::string ProxyDenied = "HTTP/1.0 407 Proxy Authentication Required\r\n\r\n";
// Starts with the "|" that Summary puts before each credential line, so it can be appended to an
// expected request line. It has to agree with the name and password set in Configure.
const std::string UserPw = "|Authorization: Basic dXNlcjpwdw==";
const std::string ProxySecret = "|Proxy-Authorization: Basic cHJveHk6c2VjcmV0";

// Rows run in this order against one server. The two long redirect rows fix the limit from both
// sides: 16 redirects take 17 requests and load "/r17", while a 17th redirect fails the load after
// the same 17 requests, without an 18th. In the redirect to a .gif page the states are "0 1" for
// the request and then "1 2 3" for the wrapper, which needs no connection.
const PassCase passCases[] = {
    // Redirects: Location and URI, relative to the URL requested or absolute.
    { "relative Location", Kind::Page, "{web}/dir/a", Settings::Plain,
        { { "/dir/a", { Found + "Location: b.htm\r\n\r\n" } },
            { "/dir/b.htm", { Ok + "page b" } } },
        { "GET /dir/a HTTP/1.0", "GET /dir/b.htm HTTP/1.0" }, "0 1 0 1 2 3", PageIsLoaded,
        "page b" },
    { "absolute Location", Kind::Page, "{web}/dir/a", Settings::Plain,
        { { "/dir/a", { Found + "Location: {web}/top.htm\r\n\r\n" } },
            { "/top.htm", { Ok + "top" } } },
        { "GET /dir/a HTTP/1.0", "GET /top.htm HTTP/1.0" }, "0 1 0 1 2 3", PageIsLoaded, "top" },
    { "URI header of a 301", Kind::Page, "{web}/dir/a", Settings::Plain,
        { { "/dir/a", { "HTTP/1.0 301 Moved\r\nURI: ../c.htm\r\n\r\n" } },
            { "/c.htm", { Ok + "c" } } },
        { "GET /dir/a HTTP/1.0", "GET /c.htm HTTP/1.0" }, "0 1 0 1 2 3", PageIsLoaded, "c" },
    { "a POST redirected becomes a GET without body", Kind::Page, "{web}/form", Settings::Plain,
        { { "/form", { Found + "Location: /done\r\n\r\n" } }, { "/done", { Ok + "thanks" } } },
        { "POST /form HTTP/1.0|a=1&b=2", "GET /done HTTP/1.0" }, "0 1 0 1 2 3", PageIsLoaded,
        "thanks", false, CUrl::MethodPost, "?a=1&b=2" },
    { "a HEAD redirected stays a HEAD", Kind::Page, "{web}/h", Settings::Plain,
        { { "/h", { Found + "Location: /h2\r\n\r\n" } }, { "/h2", { "HTTP/1.0 200 OK\r\n\r\n" } } },
        { "HEAD /h HTTP/1.0", "HEAD /h2 HTTP/1.0" }, "0 1 0 1 2 3", PageIsLoaded, "", false,
        CUrl::MethodHead },
    { "an object follows a redirect too", Kind::Object, "{web}/pic", Settings::Plain,
        { { "/pic", { Found + "Location: /pic.gif\r\n\r\n" } }, { "/pic.gif", { Ok + "GIF89a" } } },
        { "GET /pic HTTP/1.0", "GET /pic.gif HTTP/1.0" }, "0 1 0 1 2 3", PageIsLoaded, "GIF89a" },
    { "17 redirects in a row fail the load", Kind::Page, "{web}/loop", Settings::Plain,
        { { "/loop", { Found + "Location: /loop\r\n\r\n" } } },
        std::vector<std::string>(17, "GET /loop HTTP/1.0"), Repeat("0 1 ", 17) + "4",
        PageLoadFailed, std::nullopt },
    { "16 redirects are followed", Kind::Page, "{web}/r1", Settings::Plain,
        { { "/r1", { Found + "Location: /r2\r\n\r\n" } },
            { "/r2", { Found + "Location: /r3\r\n\r\n" } },
            { "/r3", { Found + "Location: /r4\r\n\r\n" } },
            { "/r4", { Found + "Location: /r5\r\n\r\n" } },
            { "/r5", { Found + "Location: /r6\r\n\r\n" } },
            { "/r6", { Found + "Location: /r7\r\n\r\n" } },
            { "/r7", { Found + "Location: /r8\r\n\r\n" } },
            { "/r8", { Found + "Location: /r9\r\n\r\n" } },
            { "/r9", { Found + "Location: /r10\r\n\r\n" } },
            { "/r10", { Found + "Location: /r11\r\n\r\n" } },
            { "/r11", { Found + "Location: /r12\r\n\r\n" } },
            { "/r12", { Found + "Location: /r13\r\n\r\n" } },
            { "/r13", { Found + "Location: /r14\r\n\r\n" } },
            { "/r14", { Found + "Location: /r15\r\n\r\n" } },
            { "/r15", { Found + "Location: /r16\r\n\r\n" } },
            { "/r16", { Found + "Location: /r17\r\n\r\n" } }, { "/r17", { Ok + "end" } } },
        { "GET /r1 HTTP/1.0", "GET /r2 HTTP/1.0", "GET /r3 HTTP/1.0", "GET /r4 HTTP/1.0",
            "GET /r5 HTTP/1.0", "GET /r6 HTTP/1.0", "GET /r7 HTTP/1.0", "GET /r8 HTTP/1.0",
            "GET /r9 HTTP/1.0", "GET /r10 HTTP/1.0", "GET /r11 HTTP/1.0", "GET /r12 HTTP/1.0",
            "GET /r13 HTTP/1.0", "GET /r14 HTTP/1.0", "GET /r15 HTTP/1.0", "GET /r16 HTTP/1.0",
            "GET /r17 HTTP/1.0" },
        Repeat("0 1 ", 17) + "2 3", PageIsLoaded, "end" },
    // Redirects that are not followed.
    { "a 302 without Location is the page", Kind::Page, "{web}/moved", Settings::Plain,
        { { "/moved", { Found + "\r\nmoved away" } } }, { "GET /moved HTTP/1.0" }, "0 1 2 3",
        PageIsLoaded, "moved away" },
    { "a Location to a local file fails the load", Kind::Page, "{web}/evil", Settings::Plain,
        { { "/evil", { Found + "Location: {file}\r\n\r\n" } } }, { "GET /evil HTTP/1.0" }, "0 1 4",
        PageLoadFailed, std::nullopt },
    { "a Location to an internal page fails the load", Kind::Page, "{web}/evil", Settings::Plain,
        { { "/evil", { Found + "Location: Quillon://Internal/315\r\n\r\n" } } },
        { "GET /evil HTTP/1.0" }, "0 1 4", PageLoadFailed, std::nullopt },
    { "an object's Location to a local file fails the load", Kind::Object, "{web}/evil.gif",
        Settings::Plain, { { "/evil.gif", { Found + "Location: {file}\r\n\r\n" } } },
        { "GET /evil.gif HTTP/1.0" }, "0 1 4", PageLoadFailed, std::nullopt },
    { "a head past its bound fails the load", Kind::Page, "{web}/huge", Settings::Plain,
        { { "/huge",
            { "HTTP/1.0 200 OK\r\n" + Repeat("X-Filler: " + std::string(8000, 'x') + "\r\n", 10)
                + "\r\nbody" } } },
        { "GET /huge HTTP/1.0" }, "0 1 4", PageLoadFailed, std::nullopt },

    // Server credentials: one retry after a 401, only on the site they were given for.
    { "a 401 without credentials is loaded and failed", Kind::Page, "{web}/s", Settings::Plain,
        { { "/s", { Denied + "denied" } } }, { "GET /s HTTP/1.0" }, "0 1 2 3", PageLoadFailed,
        "denied" },
    { "a 401 is answered once with credentials", Kind::Page, "{web}/s", Settings::Credentials,
        { { "/s", { Denied + "denied", Ok + "secret page" } } },
        { "GET /s HTTP/1.0", "GET /s HTTP/1.0" + UserPw }, "0 1 0 1 2 3", PageIsLoaded,
        "secret page" },
    { "a second 401 is loaded and failed", Kind::Page, "{web}/s", Settings::Credentials,
        { { "/s", { Denied + "denied", Denied + "again" } } },
        { "GET /s HTTP/1.0", "GET /s HTTP/1.0" + UserPw }, "0 1 0 1 2 3", PageLoadFailed, "again" },
    { "no credentials for another host", Kind::Page, "{web}/a", Settings::Credentials,
        { { "/a", { Found + "Location: {other}/b\r\n\r\n" } }, { "/b", { Denied + "other" } } },
        { "GET /a HTTP/1.0", "GET /b HTTP/1.0" }, "0 1 0 1 2 3", PageLoadFailed, "other" },
    { "credentials for the same host in other case", Kind::Page, "{web}/a", Settings::Credentials,
        { { "/a", { Found + "Location: http://WEB.test:{port}/b\r\n\r\n" } },
            { "/b", { Denied + "denied", Ok + "mine" } } },
        { "GET /a HTTP/1.0", "GET /b HTTP/1.0", "GET /b HTTP/1.0" + UserPw }, "0 1 0 1 0 1 2 3",
        PageIsLoaded, "mine" },
    { "no credentials for another port", Kind::Page, "{web}/s", Settings::CredentialsElsewhere,
        { { "/s", { Denied + "denied", Ok + "secret page" } } }, { "GET /s HTTP/1.0" }, "0 1 2 3",
        PageLoadFailed, "denied" },
    { "credentials after a redirect back to their site", Kind::Page, "{other}/a",
        Settings::Credentials,
        { { "/a", { Found + "Location: {web}/b\r\n\r\n" } },
            { "/b", { Denied + "denied", Ok + "mine" } } },
        { "GET /a HTTP/1.0", "GET /b HTTP/1.0", "GET /b HTTP/1.0" + UserPw }, "0 1 0 1 0 1 2 3",
        PageIsLoaded, "mine" },
    { "an object answers a 401 on the site too", Kind::Object, "{web}/s.gif", Settings::Credentials,
        { { "/s.gif", { Denied + "denied", Ok + "GIF89a" } } },
        { "GET /s.gif HTTP/1.0", "GET /s.gif HTTP/1.0" + UserPw }, "0 1 0 1 2 3", PageIsLoaded,
        "GIF89a" },
    { "an object on another site sends none", Kind::Object, "{other}/s.gif", Settings::Credentials,
        { { "/s.gif", { Denied + "denied", Ok + "GIF89a" } } }, { "GET /s.gif HTTP/1.0" },
        "0 1 2 3", PageLoadFailed, "denied" },

    // Proxy credentials: one retry after a 407 when the control has them.
    { "a 407 is answered once with proxy credentials", Kind::Page, "http://far.test/p",
        Settings::ProxyCredentials, { { "/p", { ProxyDenied + "no", Ok + "via proxy" } } },
        { "GET http://far.test/p HTTP/1.0", "GET http://far.test/p HTTP/1.0" + ProxySecret },
        "0 1 0 1 2 3", PageIsLoaded, "via proxy" },
    { "a 407 without proxy credentials is loaded and failed", Kind::Page, "http://far.test/p",
        Settings::Proxy, { { "/p", { ProxyDenied + "no" } } }, { "GET http://far.test/p HTTP/1.0" },
        "0 1 2 3", PageLoadFailed, "no" },
    { "an object answers a 407 too", Kind::Object, "http://far.test/p.gif",
        Settings::ProxyCredentials, { { "/p.gif", { ProxyDenied + "no", Ok + "GIF89a" } } },
        { "GET http://far.test/p.gif HTTP/1.0",
            "GET http://far.test/p.gif HTTP/1.0" + ProxySecret },
        "0 1 0 1 2 3", PageIsLoaded, "GIF89a" },

    // Pictures and media opened as pages get a wrapper page and make no request.
    { "a .gif page", Kind::Page, "{web}/pics/a.GIF", Settings::Plain, {}, {}, "1 2 3", PageIsLoaded,
        "<HTML><BODY><IMG SRC=\"{web}/pics/a.GIF\"><BODY></HTML>", true },
    { "a .wav page", Kind::Page, "{web}/ring.wav", Settings::Plain, {}, {}, "1 2 3", PageIsLoaded,
        "<HTML><BODY><BGSOUND LOOP=1 SRC=\"{web}/ring.wav\"><BODY></HTML>", true },
    { "a .gif object is requested", Kind::Object, "{web}/a.gif", Settings::Plain,
        { { "/a.gif", { Ok + "GIF89a" } } }, { "GET /a.gif HTTP/1.0" }, "0 1 2 3", PageIsLoaded,
        "GIF89a" },
    { "a redirect to a .gif page", Kind::Page, "{web}/show", Settings::Plain,
        { { "/show", { Found + "Location: /b.gif\r\n\r\n" } } }, { "GET /show HTTP/1.0" },
        "0 1 1 2 3", PageIsLoaded, "<HTML><BODY><IMG SRC=\"{web}/b.gif\"><BODY></HTML>", true },
};

// Adds to the job fixture what the table needs: placeholder values, a short form of each request
// and the settings for a case.
class LoadJobPasses : public test::LoadJobTest {
protected:
    void SetUp() override
    {
        LoadJobTest::SetUp();
        // The file really exists and can be read, so a load that fails on a redirect to it was
        // refused and did not just miss its target. The temporary stream closes at the end of its
        // statement, which writes the text out before any job starts.
        const std::filesystem::path secret = std::filesystem::temp_directory_path() / "secret.txt";
        std::ofstream(secret) << "local secret";
        m_fileUrl = "file://" + secret.string();
    }

    std::string Fill(std::string text) const
    {
        const std::pair<std::string, std::string> names[] = {
            { "{web}", At("web.test", "") },
            { "{other}", At("other.test", "") },
            { "{file}", m_fileUrl },
            { "{port}", std::to_string(server.port()) },
        };
        for (const auto& [name, value] : names) {
            // The search starts from the front after each replacement until none is left. A value
            // must therefore not contain its own placeholder, or the loop would not end.
            for (std::size_t at; (at = text.find(name)) != std::string::npos;)
                text.replace(at, name.size(), value);
        }
        return text;
    }

    // The request line, the credential lines and the body of a request, "|" between.
    static std::string Summary(const std::string& bytes)
    {
        // Without a blank line headEnd is npos; the substr below then takes all the bytes as head,
        // and no body is added at the end.
        const std::size_t headEnd = bytes.find("\r\n\r\n");
        const std::string head = bytes.substr(0, headEnd);
        std::string summary = head.substr(0, head.find("\r\n"));
        // The first line break found is the one after the request line, so that line is not looked
        // at as a header.
        for (std::size_t at = 0; (at = head.find("\r\n", at)) != std::string::npos;) {
            at += 2;
            // The last header has no line break after it, since head stops before the blank line.
            // The find then gives npos, and substr cuts the huge length to what is left.
            const std::string line = head.substr(at, head.find("\r\n", at) - at);
            // Other headers are left out, so a row does not depend on them. Credential lines are
            // kept in the order they were sent, and a credential sent where none belongs makes the
            // comparison fail.
            if (line.starts_with("Authorization:") || line.starts_with("Proxy-Authorization:"))
                summary += "|" + line;
        }
        // The blank line takes 4 bytes. A request that ends right after it gets no "|", so a GET
        // is summed up as its request line alone.
        if (headEnd != std::string::npos && headEnd + 4 < bytes.size())
            summary += "|" + bytes.substr(headEnd + 4);
        return summary;
    }

    void Configure(Settings settings)
    {
        // The owner serves all rows of the table, so credentials or a proxy left from the row
        // before must be cleared first.
        owner.settings = CRequestSettings();
        if (settings == Settings::Credentials || settings == Settings::CredentialsElsewhere) {
            owner.settings.AuthenticName = "user";
            owner.settings.AuthenticPassword = "pw";
            // One port further is a different site on the same host: with the server on 8080 the
            // credentials belong to 8081, and the 401 from 8080 must stay unanswered.
            const int port = server.port() + (settings == Settings::Credentials ? 0 : 1);
            owner.settings.AuthenticSite
                = SiteOf(CUrl("http://web.test:" + std::to_string(port) + "/"));
        }
        if (settings == Settings::Proxy || settings == Settings::ProxyCredentials) {
            owner.settings.ProxyServer = "127.0.0.1";
            owner.settings.ProxyPort = server.port();
        }
        if (settings == Settings::ProxyCredentials)
            owner.settings.ProxyCredentials = MakeProxyCredentials("proxy", "secret");
    }

private:
    // Set in SetUp and read by Fill for "{file}".
    std::string m_fileUrl;
};

} // namespace

// Runs each row to its end and compares the traffic on the server's side with what the loadable
// recorded. A failed EXPECT lets the later rows run; a failed ASSERT ends the whole test.
TEST_F(LoadJobPasses, RequestsStatesAndWhatIsLoaded)
{
    for (const PassCase& c : passCases) {
        SCOPED_TRACE(c.name);
        for (const auto& [target, responses] : c.responses) {
            std::vector<testsupport::HttpScript> inTurn;
            // Each response becomes a script of its own that ends by closing the connection, so a
            // retry has to connect again and gets the next one: first the 401, then the page.
            for (const std::string& response : responses)
                inTurn.push_back({ HttpStep::send(Fill(response)), HttpStep::close() });
            // Set for every row, because rows share targets such as "/s" and "/a" but expect
            // different responses from them.
            server.setScripts(target, inTurn);
        }
        Configure(c.settings);
        // The server keeps the requests of earlier rows. This count marks where the current row's
        // begin.
        const std::size_t before = server.requests().size();

        test::StubPtr stub = NewStub();
        CUrl start(Fill(c.url));
        // Method and query are set on the URL before the job gets it; they describe the first
        // request only, as a redirected POST goes on as a GET.
        start.method = c.method;
        start.query = c.query;
        if (c.kind == Kind::Page)
            Start<CPageLoadJob>(*stub, start);
        else
            Start<CObjectLoadJob>(*stub, start);
        // Everything below reads results the worker writes, so the row must not go on while it may
        // still run.
        ASSERT_TRUE(Finished(*stub));

        std::vector<std::string> requests;
        const auto all = server.requests();
        for (std::size_t i = before; i < all.size(); ++i)
            requests.push_back(Summary(all[i].bytes));
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(stub->States(), c.states);
        EXPECT_EQ(stub->GetLoadStatus(), c.status);
        // HasFailed has to follow the status and not the last state: it is true for a 401 whose
        // body was loaded.
        EXPECT_EQ(stub->HasFailed(), c.status != PageIsLoaded);
        // Load runs once at most, however many passes there were; the bodies of answered 401s and
        // followed redirects never reach it.
        EXPECT_EQ(stub->loads.load(), c.loaded ? 1 : 0);
        if (c.loaded) {
            // Wrapper pages contain the requested URL with its port, so the expected text needs
            // filling in as well.
            EXPECT_EQ(stub->Body(), Fill(*c.loaded));
        }
        EXPECT_EQ(stub->mediaPage.load(), c.media);
        // The one reference left is the test's own.
        EXPECT_EQ(stub->GetRefCount(), 1) << "the worker's reference was not released";
    }
}

// The page keeps the URL it started with; an object's request URL follows its redirects and
// credential flags, and the key of both stays the job's URL.
TEST_F(LoadJobPasses, UrlsAfterRedirects)
{
    // A single script serves all requests after it too, so both kinds below can use the same two
    // targets.
    server.setScripts(
        "/p", { { HttpStep::send(Found + "Location: /q\r\n\r\n"), HttpStep::close() } });
    server.setScripts("/q", { { HttpStep::send(Ok + "q"), HttpStep::close() } });
    for (const Kind kind : { Kind::Page, Kind::Object }) {
        test::StubPtr stub = NewStub();
        const CUrl start(At("web.test", "/p"));
        if (kind == Kind::Page)
            Start<CPageLoadJob>(*stub, start);
        else
            Start<CObjectLoadJob>(*stub, start);
        ASSERT_TRUE(Finished(*stub));
        EXPECT_EQ(stub->GetKey(), start.GetKey());
        // Both jobs fetch "/q" in the end, but only the object records that in its request URL.
        const std::string requested = kind == Kind::Page ? "/p" : "/q";
        EXPECT_EQ(stub->GetRequestUrl().GetKey(), At("web.test", requested));
    }
}

// An object's request URL set before its job (a replacement) is the one requested.
TEST_F(LoadJobPasses, ObjectRequestsItsReplacementUrl)
{
    server.setScripts("/real.gif", { { HttpStep::send(Ok + "GIF89a"), HttpStep::close() } });
    test::StubPtr stub = NewStub();
    // Must come before Start, which sets the worker going on the request URL.
    stub->SetRequestUrl(CUrl(At("web.test", "/real.gif")));
    Start<CObjectLoadJob>(*stub, CUrl(At("web.test", "/named.gif")));
    ASSERT_TRUE(Finished(*stub));
    // Stops the test here if the count is wrong, so that the index below is valid. It also shows
    // that "/named.gif" was not tried first.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/real.gif");
    EXPECT_EQ(stub->Body(), "GIF89a");
    // The replacement changes what is fetched, not the key: that is still made from the URL given
    // to the job.
    EXPECT_EQ(stub->GetKey(), CUrl(At("web.test", "/named.gif")).GetKey());
}

// URLs that give no source, or a source that does not open, fail the load without a Load.
TEST_F(LoadJobPasses, NoSourceOrNoConnection)
{
    // Stays alive for the whole test, since its port is part of the third URL.
    testsupport::LoopbackListener refusing(testsupport::LoopbackListener::Refusing);
    // Only the last of these is an HTTP URL and gets as far as a connection attempt, which is
    // refused.
    const std::string urls[] = {
        "mailto:someone@example.com",
        "Quillon://Nowhere/1",
        "http://web.test:" + std::to_string(refusing.port()) + "/",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        test::StubPtr stub = NewStub();
        StartPage(*stub, url);
        ASSERT_TRUE(Finished(*stub));
        EXPECT_EQ(stub->GetState(), StateFailed);
        EXPECT_EQ(stub->GetLoadStatus(), PageLoadFailed);
        // This tells the case from an unanswered 401, which has the same PageLoadFailed status but
        // is loaded once.
        EXPECT_EQ(stub->loads.load(), 0);
    }
}

// The worker runs below the priority of the thread that started it.
TEST_F(LoadJobPasses, TheWorkerRunsAtALowerPriority)
{
    // On Linux the nice value belongs to a thread, so the thread's id is asked for and not the
    // process's.
    const int starter = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    // 19 is the highest nice value. A worker could not go above it, and the comparison at the end
    // could not hold.
    if (starter >= 19)
        GTEST_SKIP() << "the tests run at the lowest priority already";
    server.setScripts("/p.htm", { { HttpStep::send(Ok + "p"), HttpStep::close() } });
    test::StubPtr stub = NewStub();
    StartPage(*stub, At("web.test", "/p.htm"));
    ASSERT_TRUE(Finished(*stub));
    // Checked first because loadNice says something about the worker only if Load has run.
    ASSERT_EQ(stub->loads.load(), 1);
    // A higher nice value means a lower priority: with the starter at 0 the worker must show at
    // least 1.
    EXPECT_GT(stub->loadNice.load(), starter);
}

namespace {

// A page job whose thread the system refuses to make.
class UnstartablePageJob : public CPageLoadJob {
public:
    using CPageLoadJob::CPageLoadJob;

protected:
    // Takes the place of the call that makes the thread; the function passed in is never run.
    std::thread Launch(std::function<void()>) override
    {
        // The same exception the std::thread constructor throws when the system has no thread to
        // give, so Start meets the failure as it would in earnest.
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
};

} // namespace

// Start takes a reference to the page for a worker that then never exists, so it has to settle the
// load and the references itself.
TEST_F(LoadJobPasses, AThreadThatCannotBeMadeFailsTheLoad)
{
    test::StubPtr stub = NewStub();
    auto* job = new UnstartablePageJob(CUrl(At("web.test", "/")), *stub, &owner);
    // The job is handed over before it is started; the plain pointer is used below only while the
    // stub still has the job.
    stub->SetJob(job);
    // The exception must end inside Start and come out as false.
    EXPECT_FALSE(job->Start());
    EXPECT_EQ(stub->GetState(), StateFailed);
    // A job left at StillActive would look like one whose worker is running.
    EXPECT_NE(job->GetExitCode(), CWorkerThread::StillActive);
    // No worker will release a reference here, so one left over would keep the page alive past the
    // reset below.
    EXPECT_EQ(stub->GetRefCount(), 1);
    stub.reset();
    EXPECT_EQ(probe.destroyed, 1);
    EXPECT_EQ(server.connectionCount(), 0);
}
