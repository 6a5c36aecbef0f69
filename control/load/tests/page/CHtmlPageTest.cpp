// Pages loaded through the real load job, parser and scripted server, or from inline text: what the
// load-and-parse driver makes of each kind of content, the statuses pages post, META lines, load
// status and cancelling, re-parsing, the base URL, BODY colours and the flags a parse leaves.
#include "control/load/tests/PageTesting.h"

#include "control/document/CImageElement.h"
#include "control/document/testing/DocumentDump.h"
#include "control/load/host/NavFlags.h"
#include "control/load/net/CMemorySource.h"
#include "control/render/CDisplayList.h"
#include "platform/base/FileUrl.h"
#include "platform/win/Clock.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace marvik;
using testsupport::HttpStep;

namespace {

// Decides how the page gets its content: files and responses go through the load job by URL, while
// inline text is parsed straight from a string.
enum class From { File, Http, Inline };

// "{url}" stands for the URL the page was loaded from, "{site}" for its scheme and host, "{path}"
// for its path.
struct ContentCase {
    const char* name;
    From from;
    // For inline text nothing is fetched from here; it serves as the page's address and the base
    // of its relative links.
    std::string where; // file name, server target, or the base URL of inline text
    // An HTTP case gives the status line and headers too, so it can script broken or partial
    // answers. Empty bytes mean that the connection ends before any answer.
    std::string bytes; // file content, whole response, or inline text
    // Without it the server closes normally, which ends a response that announced no length.
    bool reset; // the server resets the connection after the bytes
    std::string shape; // see Shape
    std::string title;
    // True for text, drained and empty content right after loading. Parsed markup normally stays
    // false until a layout completes the document.
    bool complete; // document complete
    int status; // GetLoadStatus
    bool failed; // HasFailed
    bool showable; // IsShowable
    bool needsStatusPage;
    std::string statusText;
    std::string posted; // see PageTest::Posted
};

// Gives no Content-Length, so the body ends where the server closes the connection. That is why a
// close step has to follow it in the script.
std::string Ok(const std::string& type, const std::string& body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: " + type + "\r\n\r\n" + body;
}

// The last number posted goes with the status column: 0 with PageIsLoaded, 4 with LoadingImages, 5
// with PageLoadFailed. Wrapped pictures end with "loaded" instead, and their status is back at
// ConnectingToHost because the wrapper has still to fetch the picture. A declared type wins over
// the path, so a GIF at an .htm path is wrapped, while files go by name and first bytes.
const ContentCase contentCases[] = {
    // What a file's name says, and what its first bytes say when its name says nothing.
    { "a .htm file starting with text is HTML", From::File, "start.htm", "Just text, <b>bold</b>",
        false, "html 'Just text, bold'", "", false, PageIsLoaded, false, true, false, "{url}",
        "1 2 3 0" },
    { "a .txt file starting with < is HTML", From::File, "tagged.txt",
        " \r\n<title>Hello</title><i>tilted</i>", false, "html ' tilted'", "Hello", false,
        PageIsLoaded, false, true, false, "{url}", "1 2 3 0" },
    { "a plain .txt file is preformatted text titled by its path", From::File, "plain.txt",
        "plain words\n<not a tag>", false, "text 'plain words\n<not a tag>'", "{path}", true,
        PageIsLoaded, false, true, false, "{url}", "1 2 3 0" },
    { "a lone < is text", From::File, "lone.txt", "  <", false, "text '  <'", "{path}", true,
        PageIsLoaded, false, true, false, "{url}", "1 2 3 0" },
    { "a .gif file is shown through a wrapper page", From::File, "pic.gif", "GIF89a", false,
        "wrapper img={url}", "", false, ConnectingToHost, false, false, false,
        "Connecting to {site}", "loaded" },

    // What a response declares.
    { "image/gif is wrapped, its URL kept whole", From::Http, "/x.gif;jsessionid=1?a=1&b=2",
        Ok("image/gif", "GIF89a"), false, "wrapper img={url}", "", false, ConnectingToHost, false,
        false, false, "Connecting to {site}", "1 2 3 loaded" },
    { "image/gif at an .htm path is wrapped", From::Http, "/photo.htm", Ok("image/gif", "GIF89a"),
        false, "wrapper img={url}", "", false, ConnectingToHost, false, false, false,
        "Connecting to {site}", "1 2 3 loaded" },
    { "application/zip is drained", From::Http, "/a.zip", Ok("application/zip", "PK\3\4zip"), false,
        "nothing", "", true, PageIsLoaded, false, true, true, "{url}", "1 2 3 0" },
    { "text/plain is text", From::Http, "/notes", Ok("text/plain", "plain body"), false,
        "text 'plain body'", "/notes", true, PageIsLoaded, false, true, false, "{url}", "1 2 3 0" },
    { "text/html is parsed without a look", From::Http, "/page", Ok("text/html", "words <b>b</b>"),
        false, "html 'words b'", "", false, PageIsLoaded, false, true, false, "{url}", "1 2 3 0" },
    { "an empty body", From::Http, "/empty", Ok("text/html", ""), false, "nothing", "", true,
        PageIsLoaded, false, true, true, "{url}", "1 2 3 0" },
    { "a picture keeps the page loading images", From::Http, "/pic.htm",
        Ok("text/html", "<p>Look <img src=a.gif>"), false, "html 'Look ' img=a.gif", "", false,
        LoadingImages, false, false, false, "Loading images for {url}", "1 2 3 4" },

    // Failures.
    { "401", From::Http, "/secret",
        "HTTP/1.0 401 Unauthorized\r\nContent-Type: text/html\r\n\r\n<b>denied</b>", false,
        "html 'denied'", "", true, PageLoadFailed, true, false, false, "Login failed for {url}",
        "1 2 3 5" },
    { "407", From::Http, "/proxied",
        "HTTP/1.0 407 Proxy Authentication Required\r\nContent-Type: text/html\r\n\r\nno", false,
        "html 'no'", "", true, PageLoadFailed, true, false, false, "No connection to {url}",
        "1 2 3 5" },
    { "a reset before the announced length fails, keeping the text", From::Http, "/cut",
        "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 1000\r\n\r\n<p>partial",
        true, "html 'partial'", "", false, PageLoadFailed, true, false, false,
        "Failed - data from \"web.test\" cut off", "1 2 3 5" },
    { "a reset before any byte fails", From::Http, "/reset", "", true, "text", "/reset", true,
        PageLoadFailed, true, false, true, "No connection to {url}", "1 2 3 5" },

    // Inline text, parsed on the calling thread.
    { "inline text", From::Inline, "http://web.test/inline.htm", "<title>Inline</title>here", false,
        "html 'here'", "Inline", false, PageIsLoaded, false, true, false, "{url}", "0" },
};

// What the document holds: "wrapper" for a media page, "text" when the page is preformatted text,
// "nothing" when only the opening and closing elements are there, else "html"; then the main text
// in single quotes when there is any, then " img=" and the SRC of each picture.
std::string Shape(CHtmlPage& page)
{
    const CDocumentStore& document = page.GetDocument();
    // Held for the whole walk, so that the text and the elements describe the same state of the
    // document.
    std::lock_guard guard(document.GetLock());
    const std::string text = document.GetTextRange(0, document.GetTextLength());
    std::string shape = "html";
    // The order of these tests matters. A media page is recognised before its elements are looked
    // at, and preformatted text before emptiness, so that a text page without any text reports
    // "text" and not "nothing". The count is checked before element 1 is read.
    if (page.IsMediaPage())
        shape = "wrapper";
    else if (document.GetCount() > 1 && document.GetAt(1)->fontClass == FontPreformatted)
        shape = "text";
    else if (document.GetCount() == 2 && text.empty())
        shape = "nothing";
    if (!text.empty())
        shape += " '" + text + "'";
    // SRC is printed as the document holds it, so a relative "a.gif" shows unresolved, while a
    // wrapper page shows the full URL.
    for (int i = 0; i < document.GetCount(); ++i) {
        if (const auto* image = dynamic_cast<const CImageElement*>(document.GetAt(i)))
            shape += " img=" + image->src;
    }
    return shape;
}

// Takes its text by value and edits the copy, so the table's templates stay as they are for other
// uses.
std::string Fill(std::string text, const CUrl& url)
{
    const std::pair<std::string, std::string> names[] = {
        { "{url}", url.GetUrlString(false, true, true) },
        { "{site}", url.GetSiteString() },
        { "{path}", url.path },
    };
    for (const auto& [name, value] : names) {
        // Starts the search again from the front after each replacement until the name is gone.
        // The loop ends because no value contains its own placeholder.
        for (std::size_t at; (at = text.find(name)) != std::string::npos;)
            text.replace(at, name.size(), value);
    }
    return text;
}

class Pages : public test::PageTest {
protected:
    // Writes the bytes to a file in the temporary directory, replacing one of the same name, and
    // returns its URL. The name is kept because its extension takes part in deciding the content
    // type.
    std::string FileUrl(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
        // Binary mode keeps line ends as given, so the byte counts used for the limits are exact.
        // The stream is a temporary and closes at the end of the statement, before the page opens
        // the file.
        std::ofstream(path, std::ios::binary) << bytes;
        return platform::base::fileUrlFromPath(path.string());
    }
};

} // namespace

TEST_F(Pages, WhatEachContentBecomes)
{
    for (const ContentCase& c : contentCases) {
        SCOPED_TRACE(c.name);
        std::string url = c.where;
        test::PagePtr page;
        // Inline text skips the network, so such a case posts just its final status.
        if (c.from == From::Inline) {
            page = LoadInline(c.bytes, url);
        } else {
            if (c.from == From::File) {
                url = FileUrl(c.where, c.bytes);
            } else {
                url = At("web.test", c.where);
                // The script is found by the request target, query included. It sends the bytes
                // and then either resets or closes, which is the difference between a cut
                // connection and a finished body.
                server.setScript(c.where,
                    { HttpStep::send(c.bytes), c.reset ? HttpStep::reset() : HttpStep::close() });
            }
            page = LoadUrl(url);
        }
        const CUrl loaded(url);
        // The request URL must come back unchanged, including a path parameter and an ampersand in
        // the query.
        EXPECT_EQ(page->GetRequestUrl().GetUrlString(false, true, true), url);
        EXPECT_EQ(Shape(*page), Fill(c.shape, loaded));
        EXPECT_EQ(page->GetTitle(), Fill(c.title, loaded));
        EXPECT_EQ(page->IsDocumentComplete(), c.complete);
        EXPECT_EQ(page->GetLoadStatus(), c.status);
        EXPECT_EQ(page->HasFailed(), c.failed);
        EXPECT_EQ(page->IsShowable(), c.showable);
        EXPECT_EQ(page->NeedsStatusPage(), c.needsStatusPage);
        EXPECT_EQ(page->GetStatusText(), Fill(c.statusText, loaded));
        // Taken once at the end of each case. This empties the queue, so the next case starts with
        // none of these statuses.
        EXPECT_EQ(Posted(), c.posted);
    }
}

// A page takes at most its bounds of a file's or a server's body: up to them it loads as ever,
// past them the load ends failed with what was parsed, and nothing more is read.
TEST_F(Pages, APageEndsFailedPastItsBoundsKeepingWhatWasParsed)
{
    // 1023 letters and a line end make 1024 bytes, so the text has lines of moderate length
    // instead of one endless line.
    const std::string line = std::string(1023, 'x') + "\n";
    // Builds a body of exactly the size asked for: whole lines while they fit, then a filler. For
    // 2049 bytes that is two lines of 1024 and a single "y".
    const auto text = [&line](std::uint64_t bytes) {
        std::string body;
        while (body.size() + line.size() <= bytes)
            body += line;
        return body + std::string(bytes - body.size(), 'y');
    };
    // Each break becomes an element of its own, so the count controls the number of elements with
    // very few bytes.
    const auto breaks = [](int count) {
        std::string body;
        for (int i = 0; i < count; ++i)
            body += "<BR>";
        return body;
    };
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
        int state;
    };
    // The text cases test the byte bound and the markup cases the element bound. The file
    // extension and first bytes decide which way each is read.
    const Case cases[] = {
        { "text of the byte bound", "bound.txt", text(CHtmlPage::MaxBodyBytes), StateDone },
        { "text a byte past it", "over.txt", text(CHtmlPage::MaxBodyBytes + 1), StateFailed },
        { "markup within the element bound", "within.htm", breaks(1000), StateDone },
        { "markup past it", "many.htm", breaks(CHtmlPage::MaxElements + 1000), StateFailed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PagePtr page = LoadUrl(FileUrl(c.file, c.bytes));
        EXPECT_EQ(page->GetState(), c.state);
        const CDocumentStore& document = page->GetDocument();
        // More than the opening and closing elements must be there, so a failed load has kept some
        // of what it parsed.
        EXPECT_GT(document.GetCount(), 2);
        // The limits may be overshot a little, by up to 4096 elements and 2048 bytes. The checks
        // allow that margin but would fail if reading went on to the end.
        EXPECT_LE(document.GetCount(), CHtmlPage::MaxElements + 2 * 2048);
        EXPECT_LE(page->GetBytesLoaded(), CHtmlPage::MaxBodyBytes + 2048);
    }
    // Text the container hands over is taken whole.
    test::PagePtr inlined = LoadInline(breaks(CHtmlPage::MaxElements + 1000));
    EXPECT_EQ(inlined->GetState(), StateDone);
    // The document holds every break plus its opening and closing elements, so its count is
    // greater than the number of breaks.
    EXPECT_GT(inlined->GetDocument().GetCount(), CHtmlPage::MaxElements + 1000);
}

TEST_F(Pages, StatusPageAndClosingControlPostNothing)
{
    // The status page itself, loaded or made from text.
    test::PagePtr page = LoadUrl("Quillon://Internal/StatusPage");
    EXPECT_TRUE(page->IsStatusPage());
    EXPECT_EQ(page->GetState(), StateFailed); // no such resource
    // The same address with text supplied: the page is again recognised by its URL and keeps an
    // empty status text, so it does not report on itself.
    page = LoadInline("<p>Status", "Quillon://Internal/StatusPage");
    EXPECT_TRUE(page->IsStatusPage());
    EXPECT_EQ(page->GetStatusText(), "");
    EXPECT_EQ(Posted(), "");

    // A control that is closing hears nothing more, but the page still notes what it reached.
    server.setScript("/p.htm", { HttpStep::send(Ok("text/html", "x")), HttpStep::close() });
    *owner.closing = true;
    page = LoadUrl(At("web.test", "/p.htm"));
    // The flag stops the post and not the bookkeeping: the status is computed and noted as for an
    // open control.
    EXPECT_EQ(page->GetLoadStatus(), PageIsLoaded);
    EXPECT_EQ(page->GetLastStatus(), PageIsLoaded);
    EXPECT_EQ(Posted(), "");
}

TEST_F(Pages, RepeatedStatusIsPostedOnce)
{
    // Loading posts the first 0. The next call finds the same status and posts nothing, two
    // pending objects turn it to 4, which is posted once for two calls, and clearing them brings
    // back 0.
    test::PagePtr page = LoadInline("x");
    page->PostStatusChange();
    page->SetState(StateDone);
    page->SetPendingObjects(2);
    page->PostStatusChange();
    page->PostStatusChange();
    page->SetPendingObjects(0);
    page->PostStatusChange();
    EXPECT_EQ(Posted(), "0 4 0");
    // The events must have been taken by Posted before this check. While queued, each one holds a
    // reference, and the count would be higher than the test's own.
    EXPECT_EQ(page->GetRefCount(), 1) << "each post's reference went with its event";
}

namespace {

// A clock of the test's own for due times.
class ManualClock final : public platform::win::Clock {
public:
    ManualClock() { m_previous = platform::win::setClock(this); }
    ~ManualClock() override { platform::win::setClock(m_previous); }
    std::uint64_t tickCount() const override { return now; }
    // Fixed, as the refresh is timed by ticks and not by the time of day.
    int timeOfDay() const override { return 0; }

    std::uint64_t now = 100000;

private:
    // Kept so that the destructor can restore it; several such clocks have to end in the reverse
    // order of their creation.
    platform::win::Clock* m_previous = nullptr;
};

struct RefreshCase {
    const char* name;
    // The delay in seconds, optionally followed by the address to go to.
    std::string content; // of the META Refresh
    bool framePage;
    bool pendingPage; // the control has a page waiting to be shown
    // The address as handed to the owner: a relative one is passed on unresolved, while a missing
    // one is replaced by the page's own URL.
    std::string url; // navigated to, when due; none when nothing is to happen
    unsigned flags;
};

// The flags common to the refreshes tested here. A page in a frame adds two more to them.
const unsigned Refresh = NavMetaRefresh | NavNoReadFromCache | NavTargetAsIs;

const RefreshCase refreshCases[] = {
    { "a top page", "5; URL=next.htm", false, false, "next.htm", Refresh },
    { "a frame page", "5; URL=next.htm", true, false, "next.htm",
        Refresh | NavDontMakeCurrent | NavInFrameContext },
    { "no URL reloads the page", "5", false, false, "http://web.test/page.htm", Refresh },
    { "not while a page waits to be shown", "5; URL=next.htm", false, true, "", 0 },
};

} // namespace

TEST_F(Pages, MetaRefreshNavigatesWhenDue)
{
    // Installed before the first page is made, so that starting the timer and checking it read the
    // same clock.
    ManualClock clock;
    for (const RefreshCase& c : refreshCases) {
        SCOPED_TRACE(c.name);
        // The owner is shared by all cases, so navigations from the last one have to go first.
        owner.navigations.clear();
        owner.pendingPage = c.pendingPage;
        test::PagePtr page
            = LoadInline("<meta http-equiv=Refresh content=\"" + c.content + "\">Soon");
        // Set after the parse, as the frame setting is read when the refresh comes due.
        page->SetFramePage(c.framePage);
        // Parsing the META line stores the delay but starts no countdown. Without
        // StartRefreshTimer there is no due time, whatever the clock says.
        page->CheckMetaRefresh();
        EXPECT_TRUE(owner.navigations.empty()) << "the timer was not started";

        page->StartRefreshTimer();
        // Started at 100000, a delay of 5 seconds is due at 105000. The first check comes at
        // 104999 and the next at exactly 105000, so a comparison that is off by one millisecond
        // fails on one side or the other.
        clock.now += 4999;
        page->CheckMetaRefresh();
        EXPECT_TRUE(owner.navigations.empty()) << "before five seconds";
        clock.now += 1;
        page->CheckMetaRefresh();
        // Well past the due time a further check must not navigate again. This is also the second
        // chance for a page that should have stayed quiet.
        clock.now += 10000;
        page->CheckMetaRefresh();
        if (c.url.empty()) {
            EXPECT_TRUE(owner.navigations.empty());
            continue;
        }
        ASSERT_EQ(owner.navigations.size(), 1u) << "once, then the due time is cleared";
        EXPECT_EQ(owner.navigations[0].url, c.url);
        EXPECT_EQ(owner.navigations[0].flags, c.flags);
        // The handle tells the owner which page asked, which matters when several pages are alive.
        EXPECT_EQ(owner.navigations[0].handle, page->GetHandle());
    }
}

TEST_F(Pages, MetaContentTypeOtherThanHtmlChangesNothing)
{
    // A type other than HTML is not stored and does not switch the parser, so the rest of the text
    // is still read as markup.
    test::PagePtr page
        = LoadInline("<meta http-equiv=content-type content=\"text/plain\"><p>Still HTML");
    EXPECT_EQ(page->GetContentType(), "");
    EXPECT_FALSE(page->NeedsStatusPage());
    EXPECT_EQ(Shape(*page), "html 'Still HTML'");

    page = LoadInline("<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">");
    // The charset parameter is cut off and just the type is kept. The name in HTTP-EQUIV is
    // matched whatever its letter case.
    EXPECT_EQ(page->GetContentType(), "text/html");
}

TEST_F(Pages, MetaSetCookieFollowsTheCookieRulesOfThePage)
{
    // Loaded over HTTP because the cookie rules need the page's host. The first cookie belongs to
    // it; the second names a domain that the host is not part of and is dropped.
    server.setScript("/c.htm",
        { HttpStep::send(Ok("text/html",
              "<meta http-equiv=Set-Cookie content=\"own=1; path=/\">"
              "<meta http-equiv=Set-Cookie content=\"foreign=2; domain=.other.test; path=/\">")),
            HttpStep::close() });
    test::PagePtr page = LoadUrl(At("web.test", "/c.htm"));
    const std::vector<CHttpCookie> cookies = owner.jar->GetCookies();
    ASSERT_EQ(cookies.size(), 1u);
    EXPECT_EQ(cookies[0].nameValue, "own=1");
    // The header holds the name and value without the path, which serves to choose the cookie and
    // is not sent.
    EXPECT_EQ(owner.jar->GetCookieHeader("web.test", "/"), "own=1");
}

namespace {

struct StatusCase {
    const char* name;
    // The load state is one input among several. The fields below are set on the page as well, and
    // the rows show which one wins.
    int state;
    int http = 200;
    // Counts while the document is not complete; once it is complete, pendingObjects decides
    // alone.
    bool hasObjects = false;
    bool complete = false;
    int pendingObjects = 0;
    int framesLoading = 0;
    bool cancel = false; // in the state given
    int status;
};

// Cancelling and the statuses 401 and 407 override the state. For a finished load, frames still
// loading come before pictures. Pictures count in StateDone alone, so pending objects during
// loading still give LoadingText. A state that is none of the named ones, such as 9, falls through
// to PageIsNotInCache.
const StatusCase statusCases[] = {
    { "connecting", StateConnecting, 200, false, false, 0, 0, false, ConnectingToHost },
    { "waiting", StateWaiting, 200, false, false, 0, 0, false, WaitingForResponse },
    { "loading", StateLoading, 200, false, false, 0, 0, false, LoadingText },
    { "done", StateDone, 200, false, false, 0, 0, false, PageIsLoaded },
    { "failed", StateFailed, 200, false, false, 0, 0, false, PageLoadFailed },
    { "another state", 9, 200, false, false, 0, 0, false, PageIsNotInCache },
    { "cancelled while loading", StateLoading, 200, false, false, 0, 0, true, PageLoadCanceled },
    { "401", StateDone, 401, false, false, 0, 0, false, PageLoadFailed },
    { "407", StateDone, 407, false, false, 0, 0, false, PageLoadFailed },
    { "objects, not complete", StateDone, 200, true, false, 0, 0, false, LoadingImages },
    { "objects, complete", StateDone, 200, true, true, 0, 0, false, PageIsLoaded },
    { "objects pending", StateDone, 200, false, true, 2, 0, false, LoadingImages },
    { "frames loading win over pictures", StateDone, 200, true, false, 3, 1, false, LoadingFrames },
    { "objects pending while loading", StateLoading, 200, false, false, 2, 0, false, LoadingText },
};

} // namespace

TEST_F(Pages, LoadStatus)
{
    for (const StatusCase& c : statusCases) {
        SCOPED_TRACE(c.name);
        // A page that has loaded nothing, so each input of the status can be set by hand.
        test::PagePtr page = NewPage();
        const auto head = "HTTP/1.0 " + std::to_string(c.http) + " X\r\n\r\n";
        // Serves the header from memory. It has to be opened before the page reads the response
        // from it, and that is how the page learns the HTTP status.
        const UrlSourcePtr source(new CMemorySource(CUrl("http://web.test/"), &owner, head));
        source->Open(false);
        page->ReadResponseHeader(*source);
        page->GetDocument().SetHasObjects(c.hasObjects);
        page->SetDocumentComplete(c.complete);
        page->SetPendingObjects(c.pendingObjects);
        page->SetFramesLoading(c.framesLoading);
        // Set after the other inputs and before Cancel, because what cancelling does depends on
        // the state: it marks a page that is still loading, but not a finished one with nothing
        // pending.
        page->SetState(c.state);
        if (c.cancel)
            page->Cancel();
        EXPECT_EQ(page->GetLoadStatus(), c.status);
        // Returns whether the status differs from the one noted, and notes it. The second call
        // therefore gives false, and GetNotedStatus the value just computed.
        EXPECT_EQ(page->UpdateLoadStatus(), true) << "a new page has noted no status";
        EXPECT_EQ(page->UpdateLoadStatus(), false);
        EXPECT_EQ(page->GetNotedStatus(), c.status);
    }
    // Takes what the cases posted, so no event outlives the pages it refers to.
    Posted();
}

TEST_F(Pages, CancellingALoadedPageStopsItsPictures)
{
    server.setScript("/p.htm",
        { HttpStep::send(Ok("text/html", "<img src=a.gif><img src=b.gif>")), HttpStep::close() });
    test::PagePtr page = LoadUrl(At("web.test", "/p.htm"));
    ASSERT_EQ(page->GetLoadStatus(), LoadingImages) << "no layout has completed the document";
    // Stands in for two pictures under way, so that Cancel has something to stop.
    page->SetPendingObjects(2);
    page->Cancel();
    EXPECT_EQ(page->GetLoadStatus(), PageLoadCanceled);
    // The text had finished loading, so the state is untouched. Cancelling sets its own flag,
    // clears the pending count and completes the document, which lets the page be shown without
    // its pictures.
    EXPECT_EQ(page->GetState(), StateDone);
    EXPECT_EQ(page->GetPendingObjects(), 0);
    EXPECT_TRUE(page->IsDocumentComplete());
    EXPECT_TRUE(page->IsShowable()) << "it has content to show";

    // A loaded page with nothing pending is not cancelled.
    page = LoadInline("<p>Done");
    // With the load done and no objects pending the call has no effect, and a finished page is not
    // reported as cancelled.
    page->Cancel();
    EXPECT_FALSE(page->IsCancelled());
    EXPECT_EQ(page->GetLoadStatus(), PageIsLoaded);
    Posted();
}

TEST_F(Pages, ReparseRebuildsTheSameDocument)
{
    // Touches headings, tables, fonts, forms, lists, preformatted text and a picture, since each
    // leaves parser state that a second pass must start without.
    const std::string html = "<title>Again</title><h1 align=center>Head</h1>"
                             "<table border=1><tr><td>a<td><font size=+2 face=Arial>b</font>"
                             "</table><form action=/q><input name=n value=v>"
                             "<select name=s><option selected>one<option>two</select></form>"
                             "<ol><li>x<li>y</ol><pre>pre\n text</pre><img src=i.gif>";
    test::PagePtr page = LoadInline(html);
    const std::string first = marvik::testing::DumpDocument(page->GetDocument());
    // Fonts are compared by their description from the owner as well as through the document dump,
    // so a changed font shows even if the elements look alike.
    const std::string fonts = marvik::testing::DumpFonts(
        page->GetDocument(), [&](int f) { return owner.fonts->Describe(f); });
    // Both flags are cleared first, so finding them set afterwards proves that Reparse did it.
    page->SetLayoutDirty(false);
    page->SetRepaintAll(false);
    owner.calls.clear();

    // Two passes, because leftovers of the first repeat might not show until the document is
    // rebuilt once more.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        page->Reparse();
        EXPECT_EQ(marvik::testing::DumpDocument(page->GetDocument()), first);
        EXPECT_EQ(marvik::testing::DumpFonts(
                      page->GetDocument(), [&](int f) { return owner.fonts->Describe(f); }),
            fonts);
        EXPECT_EQ(page->GetTitle(), "Again");
        EXPECT_TRUE(page->IsLayoutDirty());
        EXPECT_TRUE(page->IsRepaintAll());
    }
    // Each pass clears the old layout exactly once, since it refers to elements that the parse
    // replaces.
    EXPECT_EQ(owner.calls, std::vector<std::string>({ "clear layout", "clear layout" }));
    // The single 4 comes from the first load, whose picture keeps the page loading images.
    EXPECT_EQ(Posted(), "4") << "the parses again post nothing: the status stayed";
}

namespace {

struct BaseCase {
    const char* name;
    std::string page;
    std::string html;
    // Affects pages loaded from a file URL alone; the row with a web page shows that its BASE is
    // still used.
    bool ignoreBaseInFile;
    std::string resolved;
};

const std::string Web = "http://web.test/dir/p.htm";
const std::string Local = "file:///pages/p.htm";
// An absolute BASE on a different host, so a base taken from the wrong place is plain to see.
const std::string OtherBase = "<base href=\"http://other.test/x/\"><a href=y>y</a>";

// Without a BASE the page's own URL is the base. A relative one is resolved against that URL
// first: "sub/" in /dir/p.htm gives /dir/sub/. Of several, the first is kept.
const BaseCase baseCases[] = {
    { "no BASE", Web, "<a href=x>x</a>", false, Web },
    { "absolute BASE", Web, OtherBase, false, "http://other.test/x/" },
    { "relative BASE", Web, "<base href=sub/>", false, "http://web.test/dir/sub/" },
    { "the first BASE counts", Web, "<base href=http://one.test/><base href=http://two.test/>",
        false, "http://one.test/" },
    { "ignored only for local pages", Web, OtherBase, true, "http://other.test/x/" },
    { "a local page with BASE", Local, OtherBase, false, "http://other.test/x/" },
    { "a local page ignoring BASE", Local, OtherBase, true, Local },
};

} // namespace

TEST_F(Pages, BaseUrl)
{
    for (const BaseCase& c : baseCases) {
        SCOPED_TRACE(c.name);
        // Set before the page is made, as the parse already decides about the BASE.
        owner.pageSettings.IgnoreBaseInFile = c.ignoreBaseInFile;
        test::PagePtr page = LoadInline(c.html, c.page);
        EXPECT_EQ(page->GetResolutionBase().GetUrlString(false, true, true), c.resolved);
        // The same from the document, as after a clone.
        page->ApplyBaseUrl(c.ignoreBaseInFile);
        EXPECT_EQ(page->GetResolutionBase().GetUrlString(false, true, true), c.resolved);
    }
}

TEST_F(Pages, BodyColoursReachTheirSlotsByName)
{
    // A different value for each slot, so that two slots swapped by mistake would show.
    owner.pageSettings.BackColor = 0x111111;
    owner.pageSettings.ForeColor = 0x222222;
    owner.pageSettings.AnchorColor = 0x333333;
    owner.pageSettings.VisitedColor = 0x444444;
    test::PagePtr page = NewPage();
    EXPECT_EQ(page->GetColour(CHtmlPage::ColourBackground), 0x111111);
    EXPECT_EQ(page->GetColour(CHtmlPage::ColourText), 0x222222);
    EXPECT_EQ(page->GetColour(CHtmlPage::ColourLink), 0x333333);
    EXPECT_EQ(page->GetColour(CHtmlPage::ColourVisitedLink), 0x444444);
    // The settings used here have no colour for the active link, so its slot holds -1 until the
    // page names one.
    EXPECT_EQ(page->GetColour(CHtmlPage::ColourActiveLink), -1);

    page = LoadInline("<body bgcolor=#102030 text=#405060 link=#708090 vlink=#A0B0C0 "
                      "alink=#D0E0F0>");
    // Markup gives red first, but the slot keeps red in the lowest byte, so #102030 is stored as
    // 0x302010.
    EXPECT_EQ(page->GetColour(CHtmlPage::ColourBackground), 0x302010);
    EXPECT_EQ(page->GetColour(CHtmlPage::ColourText), 0x605040);
    EXPECT_EQ(page->GetColour(CHtmlPage::ColourLink), 0x908070);
    EXPECT_EQ(page->GetColour(CHtmlPage::ColourVisitedLink), 0xC0B0A0);
    EXPECT_EQ(page->GetColour(CHtmlPage::ColourActiveLink), 0xF0E0D0);

    // No hexadecimal digit: the slot keeps what it had.
    page = LoadInline("<body bgcolor=xyz link=#0000FF vlink=\"\">");
    EXPECT_EQ(page->GetColour(CHtmlPage::ColourBackground), 0x111111);
    EXPECT_EQ(page->GetColour(CHtmlPage::ColourLink), 0xFF0000);
    EXPECT_EQ(page->GetColour(CHtmlPage::ColourVisitedLink), 0x444444);
}

TEST_F(Pages, FlagsCopiedAfterTheParse)
{
    // The parser finds the ISINDEX, and the page copies the fact once the parse is over.
    test::PagePtr page = LoadInline("<isindex prompt=Find>");
    EXPECT_TRUE(page->HasIndex());
    EXPECT_FALSE(page->IsFrameset());

    const std::string frames = "<frameset cols=\"50%,50%\"><frame src=a.htm><frame src=b.htm>"
                               "</frameset><p>after";
    page = LoadInline(frames);
    EXPECT_FALSE(page->HasIndex());
    EXPECT_TRUE(page->IsFrameset());
    // The value is 1 although the set has two frames, and it is enough to make the status
    // LoadingFrames.
    EXPECT_EQ(page->GetFramesLoading(), 1);
    EXPECT_EQ(page->GetLoadStatus(), LoadingFrames);
    // A result of 1 means that the parser stopped by itself before the end of the text, so the
    // paragraph after the frameset is not read. It is not counted as a failure.
    EXPECT_EQ(page->GetParserResult(), 1) << "the end of the frameset stops the parse";
    EXPECT_FALSE(page->HasFailed());

    // The next load reads this setting, and the same text then gives an ordinary page with no
    // frames to wait for.
    owner.pageSettings.NoFrames = true;
    page = LoadInline(frames);
    EXPECT_FALSE(page->IsFrameset());
    EXPECT_EQ(page->GetLoadStatus(), PageIsLoaded);
    Posted();
}

TEST_F(Pages, DisplayRoles)
{
    test::PagePtr page = LoadInline("<p>x");
    EXPECT_EQ(page->GetDisplayRole(), CHtmlPage::RoleNew);
    ASSERT_NE(page->GetDisplayList(), nullptr) << "the page owns a display list from its reset";
    EXPECT_EQ(page->GetDisplayList()->GetCount(), 0);
    // Being created and parsed does not call on the owner; its calls begin when the role changes.
    EXPECT_TRUE(owner.calls.empty());
    // Becoming shown makes four calls, from "update" to "invalidate", and the repeated RoleShown
    // adds nothing. Leaving for the cache stops animations, ends a drag and hides the page.
    page->SetDisplayRole(CHtmlPage::RolePending);
    page->SetDisplayRole(CHtmlPage::RoleShown);
    page->SetDisplayRole(CHtmlPage::RoleShown);
    page->SetDisplayRole(5);
    page->SetDisplayRole(CHtmlPage::RoleCached);
    // With its objects settled, showing the page again also starts the animations, between "show"
    // and "scroll to anchor". That is the one difference between the two sequences.
    page->SetObjectsSettled(true);
    page->SetDisplayRole(CHtmlPage::RoleShown);
    page->ReleaseContent();
    EXPECT_EQ(owner.calls,
        std::vector<std::string>(
            { "update", "show", "scroll to anchor", "invalidate", "stop animations", "end drag",
                "hide", "update", "show", "animate", "scroll to anchor", "invalidate" }));
    EXPECT_EQ(page->GetDisplayList(), nullptr) << "and lets go of it with its content";
    // Releasing the content drops the display list but leaves the role as it was.
    EXPECT_EQ(page->GetDisplayRole(), CHtmlPage::RoleShown);

    page = LoadInline("<frameset rows=\"*,*\"><frame src=a.htm></frameset>");
    // Clears the calls of the first page, so the first entry is the one made when the frameset is
    // shown.
    owner.calls.clear();
    page->SetDisplayRole(CHtmlPage::RoleShown);
    EXPECT_EQ(owner.calls.front(), "relayout") << "a frameset lays its frames out afresh";
    EXPECT_EQ(owner.offThread, 0);
    Posted();
}
