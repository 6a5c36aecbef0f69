// Response heads read from the scripted server through the HTTP source, and what the source makes
// of the body after them.
#include "control/load/tests/HttpTesting.h"

#include "control/load/net/CContentBuffer.h"
#include "control/load/net/SocketGlobals.h"

#include <string>
#include <vector>

using namespace marvik;
using testsupport::HttpScript;
using testsupport::HttpStep;

namespace {

// The fields of a response in one line, for comparing with a case's expectation.
std::string Describe(const CHttpResponse& response)
{
    std::string text = "status=" + std::to_string(response.status);
    // An empty string stands for an absent field and is skipped below, so a length of 0 and a
    // refresh of -1 second leave no trace. A refresh without a URL gives "10 ", which is not
    // empty: that is why its case expects "refresh=10 " with a blank at the end.
    const std::pair<const char*, std::string> fields[] = {
        { "type", response.contentType },
        { "length", response.contentLength ? std::to_string(response.contentLength) : "" },
        { "location", response.location },
        { "auth", response.authenticate },
        { "refresh",
            response.refreshSeconds == -1
                ? ""
                : std::to_string(response.refreshSeconds) + " " + response.refreshUrl },
    };
    for (const auto& [name, value] : fields) {
        if (!value.empty())
            text += std::string(" ") + name + "=" + value;
    }
    // The mark comes last, after the fields that were still read, as in "status=200 type=text/html
    // cut".
    return response.cut ? text + " cut" : text;
}

// Holds what the tests share: Serve pairs one script with one opened source, and the test then
// passes that source to ReadHeader before it reads the body.
class HttpResponseTest : public test::HttpTest {
protected:
    // Serves the script at a target of its own and opens a source for it.
    UrlSourcePtr Serve(
        const HttpScript& script, bool earlyReturn = false, int method = CUrl::MethodGet)
    {
        // Each call takes a new target, "/r1", "/r2" and so on, so a test that loops over cases
        // cannot be answered with the script of an earlier one.
        const std::string target = "/r" + std::to_string(++m_served);
        server.setScript(target, script);
        CUrl url(At("web.test", target));
        url.method = method;
        UrlSourcePtr source = Source(url);
        // Not an ASSERT, because a fatal assertion can only stand in a function returning void. A
        // failed Open is therefore reported and the source is still returned.
        EXPECT_TRUE(source->Open(earlyReturn));
        return source;
    }

private:
    // Incremented before use. GoogleTest builds a new fixture for each test, so the numbering
    // starts again at 1.
    int m_served = 0;
};

// One response and what must come of it. When read is false only the cookies are compared, and the
// other expectations may stay empty.
struct HeadCase {
    const char* name;
    std::string response; // sent whole, then the server closes
    bool read; // ReadHeader's result
    std::string fields; // as Describe gives them
    std::string rawHeader;
    std::string body;
    // The empty default is checked too: a case that names no cookies demands that the jar has none
    // for the host.
    std::string cookies = ""; // the jar's cookie header for the host afterwards
};

} // namespace

// Runs each response through the same sequence: read the head, check the jar, compare the fields
// and the raw header, then drain the body and look at the state of the source. The raw header is
// expected in a normalized form, with CRLF line ends, continuations joined and a closing blank
// line, even where the server sent something else.
TEST_F(HttpResponseTest, HeadsAreReadAsServersSendThem)
{
    // Longer than MaxLineBytes, so the "X-Long" line has to be cut, yet far below the bound for
    // the whole head.
    const std::string longValue(10000, 'a');
    // Its cookies come before the bound.
    const std::string bigHeader = [] {
        std::string lines = "HTTP/1.0 200 OK\r\n";
        // Runs until the lines alone exceed the bound. A round adds a cookie line of 26 or 27
        // bytes and a filler line of 1002, so 64 KiB takes about 64 rounds. No single line comes
        // near the line bound, which leaves the total size as the only reason to fail.
        for (int n = 0; lines.size() <= CHttpResponse::MaxHeaderBytes; ++n) {
            lines += "Set-Cookie: c" + std::to_string(n) + "=1; path=/\r\n";
            lines += "X-Filler: " + std::string(990, 'f') + "\r\n";
        }
        // The blank line makes the head complete, so its failure cannot come from data that ends
        // too early.
        return lines + "\r\nbody";
    }();
    const std::vector<HeadCase> cases = {
        // The usual response: the content then holds the page alone.
        { "status line and two fields",
            "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 13\r\n\r\n<html></html>",
            true, "status=200 type=text/html length=13",
            "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 13\r\n\r\n",
            "<html></html>" },
        { "names in any case, parameters after the type",
            "HTTP/1.1 404 Not Found\r\ncontent-TYPE: text/html; charset=windows-1252\r\n"
            "CONTENT-length:  5 \r\n\r\nnone.",
            true, "status=404 type=text/html length=5",
            "HTTP/1.1 404 Not Found\r\ncontent-TYPE: text/html; charset=windows-1252\r\n"
            "CONTENT-length:  5 \r\n\r\n",
            "none." },

        // Without "HTTP/" exactly there is no head: everything is body.
        { "HTTP/0.9", "<html>old</html>", true, "status=200", "", "<html>old</html>" },
        { "lower-case status line", "http/1.0 500 Error\r\n\r\nx", true, "status=200", "",
            "http/1.0 500 Error\r\n\r\nx" },
        { "shorter than a status line", "HTTP", true, "status=200", "", "HTTP" },
        { "nothing at all", "", true, "status=200", "", "" },
        { "status not a number", "HTTP/1.0 OK\r\n\r\nx", true, "status=0", "HTTP/1.0 OK\r\n\r\n",
            "x" },

        // Line ends of every kind; a line starting with a blank continues the one before.
        { "LF only", "HTTP/1.0 200 OK\nContent-Type: text/plain\n\nplain\ntext", true,
            "status=200 type=text/plain", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n",
            "plain\ntext" },
        { "CR only", "HTTP/1.0 200 OK\rContent-Type: text/plain\r\rplain\rtext", true,
            "status=200 type=text/plain", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n",
            "plain\rtext" },
        { "continuation lines",
            "HTTP/1.0 302 Found\r\nLocation:\r\n   http://web.test/next.htm\r\n"
            "Content-Type: text/html;\r\n \t charset=x\r\n\r\n<p>moved",
            true, "status=302 type=text/html location=http://web.test/next.htm",
            "HTTP/1.0 302 Found\r\nLocation:http://web.test/next.htm\r\n"
            "Content-Type: text/html;charset=x\r\n\r\n",
            "<p>moved" },

        // A blank line followed by "Name:" does not end the head while HTML may follow.
        { "blank line, then Set-Cookie",
            "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\nSet-Cookie: sid=42; path=/\r\n\r\n"
            "<html>in</html>",
            true, "status=200 type=text/html",
            "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nSet-Cookie: sid=42; path=/\r\n\r\n",
            "<html>in</html>", "sid=42" },
        { "blank line after another type ends the head",
            "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nSet-Cookie: sid=42\r\n\r\nx", true,
            "status=200 type=text/plain", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n",
            "Set-Cookie: sid=42\r\n\r\nx" },
        { "a body line that looks like a field is taken as one",
            "HTTP/1.0 200 OK\r\n\r\nNote: read on\r\n\r\nthe rest", true, "status=200",
            "HTTP/1.0 200 OK\r\nNote: read on\r\n\r\n", "the rest" },
        { "a body line without a colon is body", "HTTP/1.0 200 OK\r\n\r\nNote that\r\n", true,
            "status=200", "HTTP/1.0 200 OK\r\n\r\n", "Note that\r\n" },

        // A tag at the start of a line begins the body, with or without a blank line.
        { "tag without a blank line",
            "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n<html><body>hi</body></html>", true,
            "status=200 type=text/html", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n",
            "<html><body>hi</body></html>" },
        { "\"<\" without a letter stays in the head",
            "HTTP/1.0 200 OK\r\n<!-- note -->\r\nContent-Type: text/html\r\n\r\nx", true,
            "status=200 type=text/html",
            "HTTP/1.0 200 OK\r\n<!-- note -->\r\nContent-Type: text/html\r\n\r\n", "x" },

        // The fields the loaders act on.
        { "Refresh", "HTTP/1.0 200 OK\r\nRefresh: 5; URL=page.htm\r\n\r\n", true,
            "status=200 refresh=5 page.htm", "HTTP/1.0 200 OK\r\nRefresh: 5; URL=page.htm\r\n\r\n",
            "" },
        { "Refresh without URL", "HTTP/1.0 200 OK\r\nRefresh: 10\r\n\r\n", true,
            "status=200 refresh=10 ", "HTTP/1.0 200 OK\r\nRefresh: 10\r\n\r\n", "" },
        { "Location", "HTTP/1.0 301 Moved\r\nLocation:  /b.htm\r\n\r\n", true,
            "status=301 location=/b.htm", "HTTP/1.0 301 Moved\r\nLocation:  /b.htm\r\n\r\n", "" },
        { "URI", "HTTP/1.0 301 Moved\r\nURI: http://web.test/a.htm more\r\n\r\n", true,
            "status=301 location=http://web.test/a.htm",
            "HTTP/1.0 301 Moved\r\nURI: http://web.test/a.htm more\r\n\r\n", "" },
        { "WWW-Authenticate",
            "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"staff\"\r\n\r\n", true,
            "status=401 auth=Basic",
            "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"staff\"\r\n\r\n", "" },
        { "fields without a name or colon are ignored",
            "HTTP/1.0 200 OK\r\n: text/plain\r\nContent-Type text/plain\r\n\r\nx", true,
            "status=200", "HTTP/1.0 200 OK\r\n: text/plain\r\nContent-Type text/plain\r\n\r\n",
            "x" },

        // Bounds: a long line is cut and the rest of it dropped; a long head fails.
        { "line over 8 KiB",
            "HTTP/1.0 200 OK\r\nX-Long: " + longValue + "\r\nContent-Type: text/plain\r\n\r\nx",
            true, "status=200 type=text/plain",
            "HTTP/1.0 200 OK\r\n" + ("X-Long: " + longValue).substr(0, CHttpResponse::MaxLineBytes)
                + "\r\nContent-Type: text/plain\r\n\r\n",
            "x" },
        { "head over 64 KiB, no cookie kept", bigHeader, false, "", "", "" },

        // The data ends before the head does: a head cut short, whatever it holds.
        { "the data ends with the blank line", "HTTP/1.0 204 No Content\r\n\r\n", true,
            "status=204", "HTTP/1.0 204 No Content\r\n\r\n", "" },
        { "the data ends in the status line", "HTTP/1.0 200 O", true, "status=200 cut",
            "HTTP/1.0 200 O\r\n\r\n", "" },
        { "the data ends after a field", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n", true,
            "status=200 type=text/html cut", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n",
            "" },
        { "the data ends in a field", "HTTP/1.0 200 OK\r\nContent-Ty", true, "status=200 cut",
            "HTTP/1.0 200 OK\r\nContent-Ty\r\n\r\n", "" },
        { "the data ends after a cookie, which is not kept",
            "HTTP/1.0 200 OK\r\nSet-Cookie: sid=42; path=/\r\n", true, "status=200 cut",
            "HTTP/1.0 200 OK\r\nSet-Cookie: sid=42; path=/\r\n\r\n", "" },
    };
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one jar and one host name. Without this, the "sid=42" of one case would
        // turn up in the later ones that expect no cookie.
        host.jar->RemoveAll();
        UrlSourcePtr source = Serve({ HttpStep::send(c.response) });
        CHttpResponse response;
        // Fatal, since the checks below mean nothing when the head was read differently from what
        // the case expects.
        ASSERT_EQ(response.ReadHeader(*source), c.read);
        // Stands before the skip below so that the oversized head is covered as well: its cookies
        // precede the bound, and still none may reach the jar.
        EXPECT_EQ(host.jar->GetCookieHeader("web.test", "/"), c.cookies);
        if (!c.read)
            continue;
        EXPECT_EQ(Describe(response), c.fields);
        EXPECT_EQ(response.rawHeader, c.rawHeader);
        // How much of the body came in along with the head is not fixed, so the content is
        // compared with a beginning of the body of the same length. As substr stops at the end of
        // the body, content that is longer, for instance with head bytes left in it, fails.
        EXPECT_EQ(test::ContentOf(*source), c.body.substr(0, test::ContentOf(*source).size()));
        // Small odd pieces make the reads cross from bytes that arrived with the head to later
        // ones. The 13 bytes of "<html></html>" need at least two reads, of 7 and 6.
        EXPECT_EQ(test::ReadAll(*source, 7), c.body);
        // Reading does not use the content up: after the last read it holds the whole body from
        // its first byte.
        EXPECT_EQ(test::ContentOf(*source), c.body);
        // At the end of the data the source is no longer ok, but an orderly end does not count as
        // broken. This holds for the heads cut short too, where only the response carries the
        // mark.
        EXPECT_FALSE(source->IsOk());
        EXPECT_FALSE(source->IsBroken());
    }
}

// Passes one response object through two heads, as when a redirect is followed. The parsed fields
// must start over with the second head, while rawHeader collects both.
TEST_F(HttpResponseTest, EachResponseStartsWithFreshFieldsWhileTheRawHeaderGrows)
{
    // Sets every field that Describe prints, so that any value surviving into the second response
    // would show.
    const std::string redirect
        = "HTTP/1.0 302 Found\r\nLocation: /page.htm\r\nContent-Type: image/gif"
          "\r\nContent-Length: 3\r\nRefresh: 1; URL=x.htm\r\n"
          "WWW-Authenticate: Basic\r\n\r\n";
    // Has no fields at all, so nothing in it could overwrite and thereby hide a leftover.
    const std::string page = "HTTP/1.0 200 OK\r\n\r\n";
    CHttpResponse response;
    UrlSourcePtr first = Serve({ HttpStep::send(redirect + "gif") });
    ASSERT_TRUE(response.ReadHeader(*first));
    EXPECT_EQ(Describe(response),
        "status=302 type=image/gif length=3 location=/page.htm auth=Basic refresh=1 x.htm");
    UrlSourcePtr second = Serve({ HttpStep::send(page + "text") });
    ASSERT_TRUE(response.ReadHeader(*second));
    // The bare status proves that the texts are empty again, the length is back at 0 and the
    // refresh back at -1.
    EXPECT_EQ(Describe(response), "status=200");
    // Plain concatenation in the order of reading, each head with its own blank line and neither
    // body in between.
    EXPECT_EQ(response.rawHeader, redirect + page);
    EXPECT_EQ(test::ReadAll(*second), "text");
}

// Follows a cookie from the head that sets it, through the jar, into the bytes of the following
// request.
TEST_F(HttpResponseTest, ACookieSetByOneResponseGoesWithTheNextRequest)
{
    // The second cookie names a domain the answering host does not belong to. The first has no
    // domain and so applies to the host itself.
    server.setScript("/login",
        { HttpStep::send("HTTP/1.0 200 OK\r\nSet-Cookie: sid=42; path=/\r\n"
                         "Set-Cookie: evil=1; domain=.other.test; path=/\r\n"
                         "Content-Type: text/html\r\n\r\n<html>in</html>") });
    server.setScript("/page.htm", { HttpStep::send("HTTP/1.0 200 OK\r\n\r\n<html></html>") });
    // The order matters: the login head must be read before the second source is opened, because
    // its cookie has to be in the jar when that request is made.
    for (const char* target : { "/login", "/page.htm" }) {
        UrlSourcePtr source = Source(CUrl(At("web.test", target)));
        ASSERT_TRUE(source->Open(false));
        CHttpResponse response;
        ASSERT_TRUE(response.ReadHeader(*source));
        test::ReadAll(*source);
    }
    // The cookie for another domain was refused.
    ASSERT_EQ(host.jar->GetCookies().size(), 1u);
    const std::vector<testsupport::ScriptedHttpServer::Request> requests = server.requests();
    // Fatal, because the comparison below indexes the second request.
    ASSERT_EQ(requests.size(), 2u);
    const std::string port = std::to_string(server.port());
    // Compares the whole request, so an added, missing or reordered field fails here as well as a
    // wrong cookie. The port is part of the Host field and is asked from the server at run time.
    EXPECT_EQ(requests[1].bytes,
        "GET /page.htm HTTP/1.0\r\nAccept: image/gif, image/jpeg, */*\r\nAccept-Language: en\r\n"
        "User-Agent: Quillon Pro V3.1  Win32\r\nHost: web.test:"
            + port + "\r\nCookie: sid=42\r\n\r\n");
}

// Needs no server: the type is put straight into the response. The three questions are not
// complements of one another, since text and an empty type answer no to each of them.
TEST_F(HttpResponseTest, DeclaredTypesAreSortedIntoPicturesMediaAndUnsupported)
{
    struct Case {
        const char* type;
        bool image;
        bool media;
        bool unsupported;
    };
    // The image types accepted here count as media too, while video and audio are media only.
    // Being an "image/" type is not enough: "image/png" is neither and counts as unsupported.
    // Upper case makes no difference.
    const Case cases[] = {
        { "image/gif", true, true, false },
        { "IMAGE/JPEG", true, true, false },
        { "image/jpg", true, true, false },
        { "image/targa", true, true, false },
        { "image/tga", true, true, false },
        { "image/bmp", true, true, false },
        { "image/dib", true, true, false },
        { "image/png", false, false, true },
        { "video/avi", false, true, false },
        { "audio/WAV", false, true, false },
        { "text/plain", false, false, false },
        { "Text/HTML", false, false, false },
        { "", false, false, false },
        { "application/pdf", false, false, true },
    };
    for (const Case& c : cases) {
        CHttpResponse response;
        response.contentType = c.type;
        EXPECT_EQ(response.IsImageType(), c.image) << c.type;
        EXPECT_EQ(response.IsMediaType(), c.media) << c.type;
        EXPECT_EQ(response.IsUnsupportedType(), c.unsupported) << c.type;
    }
}

// Separates a body that is complete from one that was lost on the way. What counts is the number
// of bytes against the announced length, not just how the connection ended.
TEST_F(HttpResponseTest, ABodyCutOffBeforeItsLengthBreaksTheSource)
{
    const std::string page = test::Pattern(300000);
    // Ends without the blank line, so that each case can add a length or leave it out before
    // closing the head.
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n";
    const auto length
        = [](std::size_t n) { return "Content-Length: " + std::to_string(n) + "\r\n"; };
    struct Case {
        const char* name;
        HttpScript script;
        std::string body;
        // What IsBroken must say once the body has been read to its end.
        bool broken;
        // Only the HEAD case sets this: the length it receives describes a body that is not sent,
        // so 0 bytes of 100 are no loss there.
        int method = CUrl::MethodGet;
    };
    // With 40 bytes received, an announced 100 means broken, whether by reset or by orderly close,
    // while 40 or 10 do not, and the surplus over 10 is still handed out. A length of 0 is treated
    // like none. With no length to compare, a reset counts as a break only if no byte came before
    // it.
    const std::vector<Case> cases = {
        { "whole, then closed", { HttpStep::send(head + length(page.size()) + "\r\n" + page) },
            page, false },
        { "reset mid-body",
            { HttpStep::send(head + length(100) + "\r\n" + page.substr(0, 40)), HttpStep::reset() },
            page.substr(0, 40), true },
        { "reset after the whole body",
            { HttpStep::send(head + length(40) + "\r\n" + page.substr(0, 40)), HttpStep::reset() },
            page.substr(0, 40), false },
        { "reset with more than announced",
            { HttpStep::send(head + length(10) + "\r\n" + page.substr(0, 40)), HttpStep::reset() },
            page.substr(0, 40), false },
        { "reset without a length",
            { HttpStep::send(head + "\r\n" + page.substr(0, 40)), HttpStep::reset() },
            page.substr(0, 40), false },
        { "reset with length 0",
            { HttpStep::send(head + length(0) + "\r\n" + page.substr(0, 40)), HttpStep::reset() },
            page.substr(0, 40), false },
        { "closed in order before the length",
            { HttpStep::send(head + length(100) + "\r\n" + page.substr(0, 40)) },
            page.substr(0, 40), true },
        { "the length of the body a HEAD does not get",
            { HttpStep::send(head + length(100) + "\r\n") }, "", false, CUrl::MethodHead },
        { "reset right after the head", { HttpStep::send(head + length(50)), HttpStep::reset() },
            "", true },
        { "reset before any byte", { HttpStep::reset() }, "", true },
        { "closed in order before any byte", {}, "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UrlSourcePtr source = Serve(c.script, false, c.method);
        CHttpResponse response;
        // Succeeds even if the connection is reset before any byte: the head reader treats that as
        // an empty response and leaves it to the source to report the break.
        ASSERT_TRUE(response.ReadHeader(*source));
        // The bytes that arrived before a break are still delivered, here the first 40.
        EXPECT_EQ(test::ReadAll(*source, 65536), c.body);
        EXPECT_EQ(test::ContentOf(*source), c.body);
        EXPECT_EQ(source->IsBroken(), c.broken);
        // False in every case, broken or not, so a caller needs IsBroken to tell a lost body from
        // a finished one.
        EXPECT_FALSE(source->IsOk());
    }
}

// Checks that moving the content out of memory loses nothing, for sizes on both sides of the limit
// and for reads smaller and larger than typical receives.
TEST_F(HttpResponseTest, BodiesAroundTheMemoryLimitKeepEveryByteWhateverThePieces)
{
    constexpr std::size_t Limit = CContentBuffer::MemoryLimit;
    struct Case {
        std::size_t size;
        bool announced;
        bool spilled;
    };
    // The limit is inclusive: a body of exactly Limit bytes stays in memory and one byte more
    // spills. The pairs with and without a length show that the outcome depends on the size, not
    // on the announcement.
    const Case cases[] = {
        { Limit, true, false },
        { Limit, false, false },
        { Limit + 1, true, true },
        { 3 * Limit + 777, true, true },
        { 3 * Limit + 777, false, true },
    };
    for (const Case& c : cases) {
        const std::string body = test::Pattern(c.size);
        // Without a length, only the close of the connection tells the source that the body is
        // complete.
        const std::string head = c.announced
            ? "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(c.size) + "\r\n\r\n"
            : "HTTP/1.0 200 OK\r\n\r\n";
        for (const std::size_t piece : { 100, 2048, 65536 }) {
            SCOPED_TRACE(std::to_string(c.size) + (c.announced ? " announced, " : ", ")
                + std::to_string(piece));
            UrlSourcePtr source = Serve({ HttpStep::send(head + body) });
            CHttpResponse response;
            ASSERT_TRUE(response.ReadHeader(*source));
            EXPECT_EQ(test::ReadAll(*source, piece), body);
            // Counts the body alone; the bytes of the head are not included.
            EXPECT_EQ(source->GetBytesReceived(), c.size);
            EXPECT_FALSE(source->IsBroken());
            EXPECT_EQ(test::ContentOf(*source), body);
            // Declared after the source and therefore released before it at the end of each round.
            const CUrlSource::ContentLock content = source->LockContent();
            // Must hold before the content is used through the lock on the following line.
            ASSERT_TRUE(content);
            EXPECT_EQ(content->IsSpilled(), c.spilled);
        }
    }
}

// Here the connection neither closes nor resets; the silence alone has to end the read.
TEST_F(HttpResponseTest, AStalledBodyBreaksTheSourceAtTheReceiveTimeOut)
{
    SetSocketTimeout(1);
    // Sends 5 of the 100 announced bytes and then keeps the connection open.
    UrlSourcePtr source
        = Serve({ HttpStep::send("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nstart"),
            HttpStep::hold() });
    CHttpResponse response;
    ASSERT_TRUE(response.ReadHeader(*source));
    // The time-out ends the reading but does not discard what came before it.
    EXPECT_EQ(test::ReadAll(*source), "start");
    EXPECT_TRUE(source->IsBroken());
    EXPECT_FALSE(source->IsOk());
}

TEST_F(HttpResponseTest, EarlyReturnHandsOutABodyInPiecesAsItArrives)
{
    // The server drips 130 bytes and then sends nothing more without closing: only a read that
    // returns once it holds 128 bytes comes back before the receive time-out.
    SetSocketTimeout(10);
    // The server sends 13 pieces of 10 bytes. After twelve there are 120, still below 128; the
    // thirteenth makes it 130, so the read returns the complete text.
    const std::string body = test::Pattern(130);
    UrlSourcePtr source = Serve({ HttpStep::send("HTTP/1.0 200 OK\r\n\r\n"),
        HttpStep::drip(body, 10, std::chrono::milliseconds(5)), HttpStep::hold() });
    // Switched on after Open, which Serve called without it, and before the first read.
    source->SetEarlyReturn(true);
    CHttpResponse response;
    ASSERT_TRUE(response.ReadHeader(*source));
    // Much larger than the body, so a read that insisted on filling its buffer would still be
    // waiting when the time-out came.
    std::string piece(1024, '\0');
    // The read finishes before resize runs, so it still sees the full buffer; the string is then
    // cut to the bytes received.
    piece.resize(source->Read(piece.data(), piece.size()));
    EXPECT_EQ(piece, body);
    // Unlike after a read to the end, the source remains ok, because the connection is open and
    // more could follow.
    EXPECT_TRUE(source->IsOk());
    EXPECT_FALSE(source->IsBroken());
}
