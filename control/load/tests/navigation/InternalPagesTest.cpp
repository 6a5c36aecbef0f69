// The pages the control generates, loaded through the page manager from the scripted server and
// read back both as the HTML written and as the page parsed from it.
#include "control/document/CInputElement.h"
#include "control/load/navigation/CapturePage.h"
#include "control/load/navigation/DirectoryPage.h"
#include "control/load/navigation/HistoryPage.h"
#include "control/load/navigation/StatusPage.h"
#include "control/load/net/CContentBuffer.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/tests/PageManagerTesting.h"
#include "platform/base/FileUrl.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace marvik::test {
namespace {

using testsupport::HttpStep;

// The fixture adds a private directory and readers for generated pages to the page manager and
// scripted server it inherits. Tests bring a page into a chosen condition with LoadServed,
// TopAnswered or TopWaiting, have a page made or captured, then compare it twice: Html gives the
// bytes written, while Links, Text, ElementsOfKind and HiddenUrl ask the page parsed from them.
// The second view shows what escaping means to the parser, which the bytes alone do not.
class InternalPagesTest : public PageManagerTest {
protected:
    // A directory of the test's own, for what it saves.
    std::filesystem::path directory;

    void SetUp() override
    {
        // The base goes first. A failed ASSERT below leaves SetUp at once, yet TearDown still
        // runs, so what the base tears down must already be set up.
        PageManagerTest::SetUp();
        // mkdtemp replaces the trailing XXXXXX in place. It therefore needs the string's own
        // writable buffer, and pattern names a real directory only after the call has succeeded.
        std::string pattern = (std::filesystem::temp_directory_path() / "internalXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override
    {
        // The reverse of SetUp: the directory still exists while the base shuts down, and is
        // removed with whatever the test saved in it.
        PageManagerTest::TearDown();
        std::filesystem::remove_all(directory);
    }
    const std::filesystem::path& dir() const { return directory; }
    // The HTML the page was made from.
    static std::string Html(CHtmlPage& page)
    {
        // The lock is held for the whole read. Without stored content it tests false and the
        // result is an empty string, so a page with no content and one with empty content look
        // alike here.
        CLoadable::ContentLock content = page.LockContent();
        if (!content)
            return {};
        // Reading moves the stream's position, which is shared with other readers. It is rewound
        // before, to get the content from its start, and again after, to leave it at the start.
        content->Seek(0);
        std::string html(content->GetLength(), '\0');
        // The string is cut to the count Read returns, so a short read shows up as missing text
        // and not as trailing NUL characters.
        html.resize(content->Read(html.data(), html.size()));
        content->Seek(0);
        return html;
    }
    static std::vector<std::string> Links(const CHtmlPage& page)
    {
        std::vector<std::string> links;
        std::string url;
        // Links are numbered from 0, and GetLinkUrl returns false for the first number past the
        // last link, which ends the loop.
        for (int n = 0; page.GetLinkUrl(n, url); ++n)
            links.push_back(url);
        return links;
    }
    static std::string Text(CHtmlPage& page)
    {
        const CDocumentStore& store = page.GetDocument();
        return store.GetTextRange(0, store.GetTextLength());
    }
    CHtmlPage* LoadServed(const std::string& path, const std::string& body)
    {
        // The false keeps this page from being loaded as the top page; TopAnswered and TopWaiting
        // pass true for that.
        CHtmlPage* page = manager.LoadPage(CUrl(Serve(path, body)), false);
        // EXPECT and not ASSERT, because gtest's fatal assertions need a function returning void.
        // After a failure the page is still returned and the test goes on.
        EXPECT_TRUE(PollUntilLoaded(*page));
        return page;
    }
    // The top page for a URL the server answers with the response, loaded to its end.
    CHtmlPage* TopAnswered(const std::string& path, const std::string& response)
    {
        // The answer has to be scripted before LoadPage, which may send the request straight away.
        server.setScript(path, { HttpStep::send(response) });
        CHtmlPage* page = manager.LoadPage(CUrl(At("web.test", path)), true);
        EXPECT_TRUE(PollUntilLoaded(*page));
        return page;
    }
    // The top page for the URL, left waiting for a free load slot: never requested.
    CHtmlPage* TopWaiting(const std::string& url)
    {
        // With no load slots LoadPage has to leave the page waiting. The limit goes back up at
        // once so that later loads in the same test can start, and the check after it confirms
        // that raising it did not start this page.
        owner.maxPageLoads = 0;
        CHtmlPage* page = manager.LoadPage(CUrl(url), true);
        owner.maxPageLoads = 12;
        EXPECT_TRUE(page->IsWaiting());
        return page;
    }
    static std::vector<CHtmlElement*> ElementsOfKind(CHtmlPage& page, int kind)
    {
        const CDocumentStore& store = page.GetDocument();
        std::vector<CHtmlElement*> found;
        // The search includes the index it is given and returns 0 for no match, so elements count
        // from 1. Going on from i + 1 steps past the last match; going on from i would find it
        // again for ever.
        for (int i = store.FindElementByKind(kind, 1); i != 0;
             i = store.FindElementByKind(kind, i + 1))
            found.push_back(store.GetAt(i));
        return found;
    }
    static std::string HiddenUrl(CHtmlPage& page)
    {
        for (CHtmlElement* element : ElementsOfKind(page, KindInput)) {
            auto* input = dynamic_cast<CInputElement*>(element);
            if (input && input->name == "url")
                return input->value;
        }
        return "<none>";
    }
};

// The control as the status page asks it: its DownloadDir and credentials.
class StatusControl : public CPageHost {
public:
    CRequestSettings settings;
    std::string downloadDir;
    CRequestSettings GetRequestSettings() const override { return settings; }
    std::string GetDownloadDir() const override { return downloadDir; }
};

// The pages are compared byte for byte, so blanks, line ends and the letter case of tags in these
// constants are part of what is tested.
const std::string HistoryHead = "<HTML><TITLE>History List</TITLE><BODY><H3>History List</H3>"
                                "Pages marked with a \"+\" are in cache.<hr><OL>\n";
const std::string HistoryTail = "</OL><HR></BODY></HTML>\n";

TEST_F(InternalPagesTest, HistoryPageListsEntriesNewestFirstWithTheirMarkers)
{
    CHistoryList& history = manager.GetHistory();
    // The oldest entry is not listed. With this one visit the page has a head and a tail but no
    // items, and with the four visits further down it has three items, none of them "First".
    history.AppendVisit("http://first.test/", "First");
    CHtmlPage* single = MakeHistoryPage(manager);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(Html(*single), HistoryHead + HistoryTail);
    EXPECT_EQ(manager.FindPage(CUrl("Quillon://Internal/History.htm")), single);

    // Cached and done, current, cached and still loading.
    CHtmlPage* done = LoadServed("/done.htm", "<P>done");
    // The server holds its answer back, so this page is still loading when the list is made and
    // gets the "*" marker.
    server.setScript("/slow.htm", { HttpStep::hold() });
    const std::string slow = At("web.test", "/slow.htm");
    manager.LoadPage(CUrl(slow), false);
    const std::string doneUrl = done->GetUrl().GetKey();
    // This URL is not loaded at all, yet it is marked ">" as the current entry. In the HTML its
    // quote becomes &quot; while the ampersand stays, and the parsed link must equal this string
    // again.
    const std::string current = "http://web.test/a\"b;c?x=1&y=2";
    history.AppendVisit(doneUrl, "Tom <b>& Jerry");
    history.AppendVisit(current, "Current");
    history.AppendVisit(CUrl(slow).GetKey(), "Slow");
    // The last visit added is the current one, so one step back goes from "Slow" to "Current". The
    // count is still 4 afterwards: moving back drops no later entries.
    history.Move(-1);
    ASSERT_EQ(history.GetCount(), 4);

    CHtmlPage* page = MakeHistoryPage(manager);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(single->IsReleased()); // the copy before was dismissed
    EXPECT_EQ(Html(*page),
        HistoryHead + "<LI><A HREF=\"" + CUrl(slow).GetKey() + "\">* Slow</A>\n"
            + "<LI><A HREF=\"http://web.test/a&quot;b;c?x=1&y=2\">> Current</A>\n"
            + "<LI><A HREF=\"" + doneUrl + "\">+ Tom &lt;b&gt;&amp; Jerry</A>\n" + HistoryTail);
    // Read through the parser, the links are the plain URLs again, newest first.
    EXPECT_EQ(Links(*page), (std::vector<std::string> { CUrl(slow).GetKey(), current, doneUrl }));
    EXPECT_NE(Text(*page).find("+ Tom <b>& Jerry"), std::string::npos) << Text(*page);

    // A page that left the cache.
    manager.DismissPage(*done);
    // The visit stays in the history after its page is dismissed; its marker changes from "+" to
    // "-". The list has to be made anew to show this.
    EXPECT_NE(Html(*MakeHistoryPage(manager)).find("\">- Tom"), std::string::npos);
}

// Pieces of the status form, joined by the cases below in the order the page writes them. The
// blanks inside and after the tags count in the comparison.
const std::string View = "<INPUT TYPE=SUBMIT VALUE=\" View Page \" NAME=\"return\"> ";
const std::string Dismiss = "<INPUT TYPE=SUBMIT VALUE=\" Dismiss Page \" NAME=\"dismiss\"> ";
// SavePage, SaveFile and SaveText stop inside an open VALUE, so the expected file name follows
// directly. SaveText begins by closing the one before it: SavePage + "page1.htm" + SaveText +
// "page.txt\">" makes both save rows.
const std::string SavePage = "<BR><INPUT TYPE=SUBMIT VALUE=\"Save Page As:\" NAME=\"save\"> "
                             "<INPUT TYPE=TEXT NAME=savename VALUE=\"";
const std::string SaveFile = "<BR><INPUT TYPE=SUBMIT VALUE=\"Save File As:\" NAME=\"save\"> "
                             "<INPUT TYPE=TEXT NAME=savename VALUE=\"";
const std::string SaveText
    = "\"><BR><INPUT TYPE=SUBMIT VALUE=\"Save Text  As:\" NAME=\"savetext\"> "
      "<INPUT TYPE=TEXT NAME=savetextname VALUE=\"";
const std::string TryAgain
    = " <INPUT TYPE=SUBMIT VALUE=\" Try Again \" NAME=\"dismissandreload\"> ";
const std::string Login = "<INPUT TYPE=SUBMIT VALUE=\" Submit Name/Password \" "
                          "NAME=\"authenticate\"> ";
// These two work the same way: NameField is followed by the user name, and PasswordField closes
// that value and opens the password's, which the case has to close itself.
const std::string NameField = "<BR>Name:<BR><INPUT TYPE=TEXT NAME=username VALUE=\"";
const std::string PasswordField = "\"><BR>Password:<BR><INPUT TYPE=PASSWORD NAME=password VALUE=\"";

// The status page's HTML around its buttons, for the top page.
std::string StatusHtml(CHtmlPage& top, const std::string& status, const std::string& buttons)
{
    // Title, URL and header go in here unescaped, so this fits only top pages in which escaping
    // changes nothing. Pages with special characters in these places are checked by parsing, in a
    // later test.
    const std::string url = top.GetUrl().GetUrlString(false, true, true);
    std::string html = "<HTML><TITLE>Page Status</TITLE><BODY><H3>Page Status</H3><PRE><B>Title:  "
        + top.GetTitle() + "\nURL:    " + url + "\nStatus: " + status
        + "\n</B></PRE><FORM ACTION=\"Quillon://Command/statuspage\"><HR>" + buttons
        + "<INPUT TYPE=HIDDEN NAME=\"url\" VALUE=\"" + url + "\"><HR></FORM>";
    // A page that got no HTTP answer, such as a waiting or local one, has no raw header, and the
    // whole PRE block is then left out.
    const std::string& header = top.GetResponse().rawHeader;
    if (!header.empty())
        html += "<PRE>" + header + "<HR></PRE>";
    return html + "</BODY></HTML>";
}

TEST_F(InternalPagesTest, StatusPageSaysWhatBecameOfTheTopPage)
{
    StatusControl control;
    control.downloadDir = dir();
    // The credentials should appear as the login form's starting values, and the password has
    // characters an attribute must escape: p"w< is expected as p&quot;w&lt;.
    control.settings.AuthenticName = "me";
    control.settings.AuthenticPassword = "p\"w<";
    // A name the HTML page would take is in DownloadDir already.
    std::ofstream(dir() / "page.htm") << "mine";
    const std::string port = std::to_string(server.port());
    // This is 24 bytes long: 7 for the opening tag, 1 for T, 8 for the closing tag, 3 for <P> and
    // 5 for hello. The "ready html" case expects that number in its status text.
    const std::string body = "<TITLE>T</TITLE><P>hello";
    struct Case {
        const char* what;
        // A function and not a page, because making the page also makes it the top one. Pages
        // built while the table is filled would replace each other before their case ran.
        std::function<CHtmlPage*()> top;
        int status;
        std::string text;
        std::string buttons;
    };
    // The save names come from the URL and from what DownloadDir holds. page.htm is taken, so
    // page1.htm is proposed, while page.txt is free and keeps its name. The two waiting cases
    // share status 1, and the scheme decides between "Connecting." and "Opening.".
    const Case cases[] = {
        { "ready html", [&] { return TopAnswered("/page.htm", Answer("text/html", body)); }, 0,
            "Ready (24 bytes).",
            View + Dismiss + SavePage + "page1.htm" + SaveText + "page.txt\">" },
        { "zip", [&] { return TopAnswered("/a.zip", Answer("application/zip", "PK..")); }, 0,
            "Ready (4 bytes).", Dismiss + SaveFile + "a.zip\">" },
        { "empty", [&] { return TopAnswered("/empty.htm", Answer("text/html", "")); }, 0, "Ready.",
            Dismiss },
        { "waiting http", [&] { return TopWaiting(At("web.test", "/w.htm")); }, 1, "Connecting.",
            "" },
        { "waiting file", [&] { return TopWaiting("file:///nowhere/w.htm"); }, 1, "Opening.", "" },
        { "response due",
            [&] {
                // The later loading states are set by hand on a page that was not requested, so
                // the result does not depend on how fast the server answers.
                CHtmlPage* page = TopWaiting(At("web.test", "/w2.htm"));
                page->SetState(StateWaiting);
                return page;
            },
            2, "Waiting for data.", "" },
        { "loading",
            [&] {
                CHtmlPage* page = TopWaiting(At("web.test", "/w3.htm"));
                page->SetState(StateLoading);
                return page;
            },
            3, "Loading.", "" },
        { "pictures",
            [&] {
                CHtmlPage* page = TopAnswered("/p.htm", Answer("text/html", "<P>p"));
                // The page itself is complete and would report 0. One object still pending turns
                // that into 4, and in the next case one frame still loading turns it into 7.
                page->SetPendingObjects(1);
                return page;
            },
            4, "Loading images.", "" },
        { "frames",
            [&] {
                CHtmlPage* page = TopAnswered("/f.htm", Answer("text/html", "<P>f"));
                page->SetFramesLoading(1);
                return page;
            },
            7, "Loading Frames.", "" },
        { "cancelled",
            [&] {
                CHtmlPage* page = TopWaiting(At("web.test", "/c.htm"));
                // Cancelling has a status of its own, 6, apart from the 5 of a failed load,
                // although both offer to try again.
                page->Cancel();
                return page;
            },
            6, "Load canceled.", Dismiss + TryAgain },
        { "unknown state",
            [&] {
                CHtmlPage* page = TopWaiting(At("web.test", "/u.htm"));
                // 99 stands for a state the status code does not know: it must give -1 and its own
                // text, and the form then has no buttons.
                page->SetState(99);
                return page;
            },
            -1, "Confused - notify a programmer.", "" },
        { "scheme",
            [&] {
                CHtmlPage* page = manager.LoadPage(CUrl("gopher://g.test/x"), true);
                // PollUntilLoaded is also true for a load that ended in failure; it waits for the
                // end, not for success.
                EXPECT_TRUE(PollUntilLoaded(*page));
                return page;
            },
            5, "Failed - unsupported scheme \"gopher\".", Dismiss + TryAgain },
        { "no server",
            [&] {
                // Nothing listens on port 1.
                CHtmlPage* page = manager.LoadPage(CUrl("http://web.test:1/gone.htm"), true);
                EXPECT_TRUE(PollUntilLoaded(*page));
                return page;
            },
            5, "Failed - could not connect to \"web.test\".", Dismiss + TryAgain },
        { "no file",
            [&] {
                CHtmlPage* page = manager.LoadPage(CUrl("file:///nowhere/x.htm"), true);
                EXPECT_TRUE(PollUntilLoaded(*page));
                return page;
            },
            5, "Failed - could not open \"/nowhere/x.htm\".", Dismiss + TryAgain },
        { "401",
            [&] {
                // A 401 with a Basic challenge replaces the "Try Again" button with the login
                // button and its two fields. The 407 below gets no fields and keeps "Try Again".
                return TopAnswered("/login.htm",
                    "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"r\"\r\n\r\n");
            },
            5, "Basic Authentication (login) required.",
            Login + Dismiss + NameField + "me" + PasswordField + "p&quot;w&lt;\">" },
        { "407",
            [&] {
                return TopAnswered(
                    "/proxy.htm", "HTTP/1.0 407 Proxy Authentication Required\r\n\r\n");
            },
            5, "Proxy Authentication (login) required.", Dismiss + TryAgain },
        { "hidden",
            [&] {
                CHtmlPage* page = TopAnswered("/h.htm", Answer("text/html", "<P>h"));
                // The page is ready, but in this role the notice takes the place of the view,
                // dismiss and save buttons. The hidden URL stays in the form.
                page->SetDisplayRole(CHtmlPage::RoleHiddenLoad);
                return page;
            },
            0, "Ready (4 bytes).", "<B>[CONCEALED PAGE]</B>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHtmlPage* top = c.top();
        // MakeStatusPage is not told which page to report on; it finds the top page through the
        // manager. The case has no meaning unless its page is that one.
        ASSERT_EQ(manager.GetTopPage(), top);
        ASSERT_EQ(top->GetLoadStatus(), c.status);
        EXPECT_EQ(StatusPageText(*top), c.text);
        CHtmlPage* page = MakeStatusPage(control, manager);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Html(*page), StatusHtml(*top, c.text, c.buttons));
        EXPECT_TRUE(page->IsStatusPage());
        // It reports for the top page.
        EXPECT_EQ(page->GetLoadStatus(), c.status);
        // The status page answers these questions with the top page's values and not its own, so
        // it shows the HTTP status and address of the page it describes.
        EXPECT_EQ(page->GetHttpStatus(), top->GetHttpStatus());
        EXPECT_EQ(page->GetRequestUrl().GetKey(), top->GetUrl().GetKey());
        EXPECT_EQ(ElementsOfKind(*page, KindForm).size(), 1u);
        // The form sends this value back, so the parsed input has to hold the exact URL, with
        // escaping undone.
        EXPECT_EQ(HiddenUrl(*page), top->GetUrl().GetUrlString(false, true, true));
    }
}

TEST_F(InternalPagesTest, StatusPageShowsTheContentAsText)
{
    StatusControl control;
    std::string body = "<P>first";
    // The loop stops just past 40000 bytes. One block holds 32 * 512 = 16384 bytes, so the
    // division at the end gives 2 and the content must be spread over at least two text elements.
    for (int line = 0; body.size() < 40000; ++line)
        body += "\nline " + std::to_string(line);
    TopAnswered("/long.htm", Answer("text/html", body));
    CHtmlPage* page = MakeStatusPage(control, manager);
    ASSERT_NE(page, nullptr);
    // The page's own text, then the content as it came, in blocks of 32 pieces of 512 bytes.
    const std::string text = Text(*page);
    EXPECT_NE(
        text.find("Status: Ready (" + std::to_string(body.size()) + " bytes)."), std::string::npos);
    // Finding the body in one piece, with its <P> still visible, shows that the markup was not
    // parsed and that no character is lost or added where two blocks meet.
    EXPECT_NE(text.find(body), std::string::npos);
    EXPECT_GE(ElementsOfKind(*page, KindText).size(), body.size() / (32 * 512));
}

// What servers and pages put into the status page stays text: the page keeps its one FORM.
TEST_F(InternalPagesTest, StatusPageKeepsInsertedTextOutOfItsMarkup)
{
    StatusControl control;
    // The leading quote and bracket would end a quoted attribute and its tag if they were written
    // as they are, and the FORM after them would then count as a second one.
    const std::string form = "\"><FORM ACTION=\"Quillon://Command/statuspage\">";
    struct Case {
        const char* what;
        std::function<CHtmlPage*()> top;
        std::string needle; // text the page shows
        // A value longer than the lexer's quoted scan is cut as a bare value: only its FORM counts.
        bool urlReadsBack = true;
    };
    // 70 * 1024 letters put the closing part beyond the lexer's scan for a quoted value, so the
    // FORM text lies in the part that is no longer read as quoted.
    const std::string longUrl = "http://web.test/" + std::string(70 * 1024, 'a') + form;
    const Case cases[] = {
        { "header",
            [&] {
                return TopAnswered("/evil.htm",
                    "HTTP/1.0 404 Not Found\r\nX-Evil: <FORM ACTION=\"Quillon://Command/"
                    "statuspage\"><INPUT NAME=dismiss><SCRIPT>x</SCRIPT>\r\n\r\n");
            },
            "X-Evil: <FORM ACTION=\"Quillon://Command/statuspage\"><INPUT NAME=dismiss>"
            "<SCRIPT>x</SCRIPT>" },
        { "long url", [&] { return TopWaiting(longUrl); }, form, false },
        { "session url", [&] { return TopWaiting(At("web.test", "/x;jsessionid=1?a=1&b=2")); },
            "/x;jsessionid=1?a=1&b=2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHtmlPage* top = c.top();
        CHtmlPage* page = MakeStatusPage(control, manager);
        ASSERT_NE(page, nullptr);
        // The inserted FORM must not become an element, while the needle check below makes sure
        // its characters are still shown and not simply dropped.
        EXPECT_EQ(ElementsOfKind(*page, KindForm).size(), 1u);
        if (c.urlReadsBack) {
            EXPECT_EQ(HiddenUrl(*page), top->GetUrl().GetUrlString(false, true, true));
        }
        EXPECT_TRUE(Text(*page).find(c.needle) != std::string::npos);
    }
}

// Follows the heading whichever pattern is in use. Its "#Directories" link leads to the anchor
// that begins the directory part of the list.
const std::string PatternForm
    = "<FORM ACTION=\"Quillon://Command/dir\"><INPUT TYPE=SUBMIT NAME=\"dir\" VALUE=\"*.htm*\">  "
      "<INPUT TYPE=SUBMIT NAME=\"dir\" VALUE=\"*.txt\"> <INPUT TYPE=SUBMIT NAME=\"dir\" "
      "VALUE=\"*.gif\"> <INPUT TYPE=SUBMIT NAME=\"dir\" VALUE=\"*.jpg\"> <INPUT TYPE=SUBMIT "
      "NAME=\"dir\" VALUE=\"*.bmp\"> Select a file or <A HREF=\"#Directories\">directory</A> or "
      "enter a URL:</FORM><ISINDEX PROMPT=\"URL:\"><UL>";

TEST_F(InternalPagesTest, DirectoryPageListsTheCurrentDirectory)
{
    // Names that test matching, order and escaping together. A.HTM and q"uote.html both match
    // *.htm*, the .TXT and .gif files do not, and the order ignores case: "a&b;c.htm" comes before
    // "A.HTM" because & sorts before the dot.
    const std::string names[] = { "b.htm", "A.HTM", "notes.TXT", "#x.htm", "q\"uote.html",
        "<lt>.htm", "a&b;c.htm", "blank name.htm", "picture.gif" };
    for (const std::string& name : names)
        std::ofstream(dir() / name) << name;
    std::filesystem::create_directory(dir() / "Sub");
    std::filesystem::create_directory(dir() / "another");
    std::filesystem::create_directory(dir() / "-x-");
    const std::string d = dir().string();
    manager.SetCurrentDirectory(d);
    const std::string head = "<HTML><TITLE>Dir: " + d + "</TITLE><BODY><H3>" + d;
    const std::string file = "<LI><A HREF=\"file://" + d + "/";
    // Directories are listed whatever the file pattern is, each in brackets, with ".." sorted in
    // among them: after "-x-" and before "another".
    const std::string directories = "<HR><A NAME=\"Directories\"></A>"
                                    "<LI><A HREF=\"Quillon://Command/cd [-x-]\">[-x-]</A>\n"
                                    "<LI><A HREF=\"Quillon://Command/cd [..]\">[..]</A>\n"
                                    "<LI><A HREF=\"Quillon://Command/cd [another]\">[another]</A>\n"
                                    "<LI><A HREF=\"Quillon://Command/cd [Sub]\">[Sub]</A>\n";
    const std::string tail = "</tt></UL><HR></BODY></HTML>\n";

    // An empty pattern means the last one used, and *.htm* when there has been none.
    CHtmlPage* page = MakeDirectoryPage(manager, "");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(manager.FindPage(CUrl("Quillon://Command/load")), page);
    // The same name is written in two ways: percent-encoded in the link, where # becomes %23 and a
    // blank %20, and HTML-escaped in the text, where < becomes &lt;. A # left alone in the link
    // would start a fragment.
    EXPECT_EQ(Html(*page),
        head + "/*.htm*</H3>" + PatternForm + file + "%23x.htm\">#x.htm</A>\n" + file
            + "%3Clt%3E.htm\">&lt;lt&gt;.htm</A>\n" + file + "a%26b;c.htm\">a&amp;b;c.htm</A>\n"
            + file + "A.HTM\">A.HTM</A>\n" + file + "b.htm\">b.htm</A>\n" + file
            + "blank%20name.htm\">blank name.htm</A>\n" + file
            + "q%22uote.html\">q\"uote.html</A>\n" + directories + tail);
    // Every file link opens its file.
    std::vector<std::string> opened;
    // Links to commands and to the anchor are skipped. The others are turned back into paths, and
    // their file names must equal those on disk.
    for (const std::string& link : Links(*page)) {
        if (link.rfind("file:", 0) == 0)
            opened.push_back(
                std::filesystem::path(platform::base::pathFromFileUrl(link)).filename());
    }
    EXPECT_EQ(opened,
        (std::vector<std::string> { "#x.htm", "<lt>.htm", "a&b;c.htm", "A.HTM", "b.htm",
            "blank name.htm", "q\"uote.html" }));

    // A pattern is kept for the next page.
    MakeDirectoryPage(manager, "*.txt");
    // The empty pattern now gives *.txt, which finds notes.TXT in spite of the case.
    page = MakeDirectoryPage(manager, "");
    EXPECT_EQ(Html(*page),
        head + "/*.txt</H3>" + PatternForm + file + "notes.TXT\">notes.TXT</A>\n" + directories
            + tail);

    // A directory that cannot be read: the way up only.
    const std::string gone = d + "/gone";
    // This directory was not created. The *.txt pattern outlives the change of directory and still
    // stands in the heading.
    manager.SetCurrentDirectory(gone);
    EXPECT_EQ(Html(*MakeDirectoryPage(manager, "")),
        "<HTML><TITLE>Dir: " + gone + "</TITLE><BODY><H3>" + gone + "/*.txt</H3>" + PatternForm
            + "<HR><A NAME=\"Directories\"></A><LI><A HREF=\"Quillon://Command/cd [..]\">[..]</A>\n"
            + tail);
}

TEST_F(InternalPagesTest, CaptureWritesThePageAndItsObjectsWithoutOverwriting)
{
    const std::string home = "<TITLE>Home</TITLE><IMG SRC=\"pic.gif\"><P>home";
    // A whole 1 x 1 picture, which decodes.
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                          "\x21\xF9\x04\x01\x00\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x00"
                          "\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
        43);
    server.setScript("/", { HttpStep::send(Answer("text/html", home)) });
    server.setScript("/pic.gif", { HttpStep::send(Answer("image/gif", gif)) });
    CHtmlPage* top = manager.LoadPage(CUrl(At("web.test", "/")), true);
    ASSERT_TRUE(PollUntilLoaded(*top));
    ASSERT_NE(top->FindOrAddObject("pic.gif"), nullptr);
    const std::string picture = At("web.test", "/pic.gif");
    // PollLoads is what moves the loads forward, so it has to be called inside the wait. The
    // object must be done and have no job left before the capture can count on its content.
    ASSERT_TRUE(eventually([&] {
        manager.PollLoads();
        CEmbeddedObject* object = manager.GetObjectManager().FindObject(picture);
        return object && object->GetState() == StateDone && !object->GetJob();
    }));
    const auto read = [this](const std::string& name) {
        std::ifstream in(dir() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    // A URL that ends in "/" has no file name, so the page is saved as Default.htm, and the
    // picture takes the last part of its own URL. The HTML is stored as received, with its links
    // unchanged.
    ASSERT_TRUE(CapturePage(manager, dir()));
    EXPECT_EQ(read("Default.htm"), home);
    EXPECT_EQ(read("pic.gif"), gif);
    // Twice into one directory: the second copies are numbered.
    ASSERT_TRUE(CapturePage(manager, dir().string() + "/"));
    EXPECT_EQ(read("Default1.htm"), home);
    EXPECT_EQ(read("pic1.gif"), gif);

    // A user's own file of the name stays.
    std::ofstream(dir() / "index.htm") << "mine";
    TopAnswered("/index.htm", Answer("text/html", "<P>index"));
    ASSERT_TRUE(CapturePage(manager, dir()));
    EXPECT_EQ(read("index.htm"), "mine");
    EXPECT_EQ(read("index1.htm"), "<P>index");

    // Refused: while loading, for the control's own pages, without stored content.
    const auto count = [this] {
        return std::distance(
            std::filesystem::directory_iterator(dir()), std::filesystem::directory_iterator());
    };
    // Counted before the refused captures and compared after them, so a capture that returns false
    // but leaves a file behind is noticed too.
    const auto files = count();
    server.setScript("/held.htm", { HttpStep::hold() });
    manager.LoadPage(CUrl(At("web.test", "/held.htm")), true);
    EXPECT_FALSE(CapturePage(manager, dir()));
    manager.LoadPage(CUrl(manager.GetBlankPageUrl()), true);
    EXPECT_FALSE(CapturePage(manager, dir()));
    // A page cancelled before its request has finished loading but has no content, which is a
    // different reason for refusal from the held page above.
    CHtmlPage* cancelled = TopWaiting(At("web.test", "/never.htm"));
    cancelled->Cancel();
    ASSERT_EQ(cancelled->GetState(), StateFailed);
    EXPECT_FALSE(CapturePage(manager, dir()));
    EXPECT_EQ(count(), files);
}

TEST_F(InternalPagesTest, CaptureWritesTheFramePages)
{
    const std::string frameset = "<FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"left.htm\"><FRAME "
                                 "SRC=\"sub/right.htm\"></FRAMESET>";
    CHtmlPage* top = TopAnswered("/site/", Answer("text/html", frameset));
    // The frames' answers are set up before LoadFramesAndObjects asks for them.
    Serve("/site/left.htm", "<P>left");
    Serve("/site/sub/right.htm", "<P>right");
    top->SetDisplayRole(CHtmlPage::RoleShown);
    top->LoadFramesAndObjects();
    // Checked first, since the loop below would pass without testing anything if there were no
    // frames.
    ASSERT_EQ(top->GetFramePages().size(), 2u);
    for (CPageFrame* frame : top->GetFramePages())
        ASSERT_TRUE(PollUntilLoaded(*frame->GetPage()));

    ASSERT_TRUE(CapturePage(manager, dir()));
    const auto read = [this](const std::string& name) {
        std::ifstream in(dir() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read("Default.htm"), frameset);
    EXPECT_EQ(read("left.htm"), "<P>left");
    // Sub-directories of the site are not made.
    EXPECT_EQ(read("right.htm"), "<P>right");
}

} // namespace
} // namespace marvik::test
