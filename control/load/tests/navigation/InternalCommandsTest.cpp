// The internal commands end to end through the control's navigation: typed URLs, the directory
// listing, the gate that keeps the commands which write files or change the control to its own
// requests, the status page's form, the history moves over framesets and the reload; with the
// scripted server, a temporary DownloadDir, real files and the recording owner.
#include "control/document/CFormField.h"
#include "control/document/windows/QtFormWindowFactory.h"
#include "control/load/host/Base64Encode.h"
#include "control/load/host/NavFlags.h"
#include "control/load/navigation/CInternalCommands.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/tests/NavigationTesting.h"
#include "platform/base/FileUrl.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace marvik::test {
namespace {

namespace fs = std::filesystem;
using testsupport::HttpStep;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string UrlText(const CUrl& url)
{
    return url.GetUrlString(false, true, true);
}

class CommandsTest : public NavigationFramesTest {
protected:
    fs::path download;
    QtFormWindowFactory fieldWindows;
    // The control's request settings: its credentials and proxy.
    CRequestSettings& requestSettings = owner.HttpPageHost::settings;

    void SetUp() override
    {
        NavigationFramesTest::SetUp();
        download = dir / "download";
        fs::create_directories(download);
        owner.downloadDir = download.string();
        owner.fieldWindows = &fieldWindows;
    }

    // Switches pages as the control's timer does until no page is pending and the top page's load
    // is over (when there is one).
    bool Settle()
    {
        return eventually([&] {
            SwitchPages();
            CHtmlPage* top = manager.GetTopPage();
            const bool over = !top || (!top->GetJob() && top->GetState() >= StateDone);
            return !nav->pendingPage() && nav->currentPage() && over;
        });
    }
    // Navigates as the container does; the shown page once settled.
    CHtmlPage* Open(const std::string& url, unsigned flags = 0, const std::string& post = "")
    {
        nav->Navigate(url, flags, 0, "", post, "");
        EXPECT_TRUE(Settle());
        return nav->currentPage();
    }
    // A link on the page, clicked by the user.
    CHtmlPage* Click(CHtmlPage& page, const std::string& url)
    {
        return nav->ParseAndNavigate(
            url, NavUserHyperlink, page.GetHandle(), "", "", "", NavOrigin::Content(&page));
    }
    static CFormField* Field(CHtmlPage& page, const std::string& name)
    {
        CDocumentStore& document = page.GetDocument();
        for (int i = 0; i <= document.GetLastIndex(); ++i) {
            auto* field = dynamic_cast<CFormField*>(document.GetAt(i));
            if (field && field->name == name)
                return field;
        }
        return nullptr;
    }
    // The page's form submitted with the button, after the text fields were typed into, as the
    // control submits it: the page's own content asking.
    CHtmlPage* Submit(CHtmlPage& form, const std::string& button,
        const std::map<std::string, std::string>& typed = {})
    {
        form.SetRect({ 0, 0, 600, 400 });
        form.GetLayout().UpdateIfDirty();
        for (const auto& [name, text] : typed) {
            CFormField* field = Field(form, name);
            if (!field || !field->GetWindow()) {
                ADD_FAILURE() << "no field " << name;
                return nullptr;
            }
            field->GetWindow()->SetText(text);
        }
        CFormField* pressed = Field(form, button);
        CUrl url;
        if (!pressed || form.OnFormControlCommand(pressed->GetControlId(), 0, url) != 1) {
            ADD_FAILURE() << "no button " << button;
            return nullptr;
        }
        return nav->ParseAndNavigate(
            UrlText(url), NavFormSubmit, form.GetHandle(), "", "", "", NavOrigin::Content(&form));
    }
    // The status page of the top page, as the container's Page Info asks for it.
    CHtmlPage* StatusPage()
    {
        nav->Navigate("Quillon://Command/status", 0, 0, "", "", "");
        CHtmlPage* status = nav->currentPage();
        EXPECT_TRUE(status && status->IsStatusPage());
        return status;
    }
    std::vector<std::string> Links(const CHtmlPage& page) const
    {
        std::vector<std::string> links;
        std::string url;
        for (int n = 0; page.GetLinkUrl(n, url); ++n)
            links.push_back(url);
        return links;
    }
    // The names the page links to by "file:" URLs.
    std::vector<std::string> ListedFiles(const CHtmlPage& page) const
    {
        std::vector<std::string> names;
        for (const std::string& link : Links(page)) {
            if (link.rfind("file:", 0) == 0)
                names.push_back(fs::path(platform::base::pathFromFileUrl(link)).filename());
        }
        return names;
    }
    // The page's link whose text contains the piece, or empty.
    std::string LinkWith(const CHtmlPage& page, const std::string& piece) const
    {
        for (const std::string& link : Links(page)) {
            if (link.find(piece) != std::string::npos)
                return link;
        }
        return {};
    }
    std::vector<std::string> DownloadNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(download))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The requests that carried the header line.
    int RequestsWith(const std::string& line) const
    {
        int count = 0;
        for (const auto& request : server.requests())
            count += request.bytes.find(line) != std::string::npos;
        return count;
    }
};

// "/load": a typed address, the current page, a file, and the absolute paths typed into the
// directory page's ISINDEX field (a blank arrives as "+", a "+" as "%2b").
TEST_F(CommandsTest, LoadOpensWhatWasTyped)
{
    // The address without a scheme goes to a host the resolver maps to the server, through the
    // server as proxy, so that the default port may stay.
    requestSettings.ProxyServer = "127.0.0.1";
    requestSettings.ProxyPort = server.port();
    Serve("/a.htm", "<title>A</title><p>a");
    const std::string file = File("file.htm", "<title>File</title><p>f");
    std::ofstream(dir / "a b.htm") << "<title>Blank</title><p>ab";
    std::ofstream(dir / "c+d.htm") << "<title>Plus</title><p>cd";
    struct Row {
        const char* name;
        std::string command;
        std::string url; // the page that results
        std::string title;
    } rows[] = {
        { "address without scheme", "Quillon://Command/load?www.example.test/a.htm",
            "http://www.example.test/a.htm", "A" },
        { "file", "Quillon://Command/load?" + file, file, "File" },
        { "typed path with a blank", "Quillon://Command/load?" + (dir / "a+b.htm").string(),
            platform::base::fileUrlFromPath((dir / "a b.htm").string()), "Blank" },
        { "typed path with a plus", "Quillon://Command/load?" + (dir / "c%2bd.htm").string(),
            platform::base::fileUrlFromPath((dir / "c+d.htm").string()), "Plus" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHtmlPage* page = Open(row.command);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetUrl().GetKey(), CUrl(row.url).GetKey());
        EXPECT_EQ(page->GetTitle(), row.title);
    }
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "http://www.example.test/a.htm");

    // Without a query: the current page.
    CHtmlPage* current = nav->currentPage();
    EXPECT_EQ(nav->Navigate("Quillon://Command/load", 0, 0, "", "", ""), 0);
    EXPECT_EQ(nav->currentPage(), current);
}

// "/dir": a pattern remembered for the next listing, and the "cd" links of the listing, which move
// the control's directory and never the process's.
TEST_F(CommandsTest, DirectoryListingAndItsLinks)
{
    const fs::path root = dir / "tree";
    for (const char* sub : { "sub", "a#b" })
        fs::create_directories(root / sub);
    for (const fs::path& file : { root / "one.txt", root / "two.txt", root / "page.htm",
             root / "sub" / "three.txt", root / "a#b" / "four.txt" })
        std::ofstream(file) << "x";
    manager.SetCurrentDirectory(root.string());
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);

    CHtmlPage* listing = Open("Quillon://Command/dir?dir=*.txt");
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(ListedFiles(*listing), (std::vector<std::string> { "one.txt", "two.txt" }));
    listing = Open("Quillon://Command/dir");
    EXPECT_EQ(ListedFiles(*listing), (std::vector<std::string> { "one.txt", "two.txt" }));

    struct Row {
        const char* link; // the piece of the listing's link to follow
        fs::path directory;
        std::vector<std::string> files;
    } rows[] = {
        { "cd [sub]", root / "sub", { "three.txt" } },
        { "cd [..]", root, { "one.txt", "two.txt" } },
        { "cd [a%23b]", root / "a#b", { "four.txt" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link);
        const std::string link = LinkWith(*listing, row.link);
        ASSERT_FALSE(link.empty());
        listing = Click(*listing, link);
        ASSERT_NE(listing, nullptr);
        EXPECT_EQ(manager.GetCurrentDirectory(), row.directory.string());
        EXPECT_EQ(ListedFiles(*listing), row.files);
    }
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_EQ(std::string(after), std::string(before));
}

// Who may run what: the commands that write files or change the control only for the control's
// own requests (the container, its own generated pages); page content never, whatever way it
// reaches them.
TEST_F(CommandsTest, GateKeepsPrivilegedCommandsToTheControl)
{
    const fs::path victim = dir / "victim";
    const fs::path tree = dir / "tree";
    fs::create_directories(victim);
    fs::create_directories(tree / "sub");
    manager.SetCurrentDirectory(tree.string());
    requestSettings.AuthenticName = "kept";
    const std::string cached = Serve("/cached.htm", "<title>Cached</title><p>cached bytes");
    ASSERT_NE(Open(cached), nullptr);
    // The cached page's bytes saved to a path of the asker's choice.
    auto saveTo = [&](const std::string& name) {
        return "Quillon://Command/statuspage?savename=" + (victim / name).string()
            + "&url=" + cached + "&save=x";
    };
    // An http page that asks by the given HTML (and response head lines), loaded and shown.
    int served = 0;
    auto contentPage = [&](const std::string& html, const std::string& head = "") {
        const std::string path = "/content" + std::to_string(served++) + ".htm";
        server.setScript(path,
            { HttpStep::send(
                "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n" + head + "\r\n" + html) });
        return Open(At("web.test", path));
    };
    auto refresh = [&](CHtmlPage* page) {
        page->StartRefreshTimer();
        page->CheckMetaRefresh();
    };
    auto written = [&](const std::string& name) { return fs::exists(victim / name); };
    auto captured = [&] { return !DownloadNames().empty(); };
    auto moved = [&] { return manager.GetCurrentDirectory() != tree.string(); };

    struct Row {
        const char* name;
        std::function<bool()> ranWith; // asks, then tells whether the command's effect is there
        bool runs;
    } rows[] = {
        { "link clicked on an http page",
            [&] {
                Click(*contentPage("<p>x"), saveTo("link"));
                return written("link");
            },
            false },
        { "META refresh",
            [&] {
                refresh(contentPage(
                    "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"0; URL=" + saveTo("meta") + "\"><p>x"));
                return written("meta");
            },
            false },
        { "HTTP Refresh header",
            [&] {
                refresh(contentPage("<p>x", "Refresh: 0; URL=" + saveTo("header") + "\r\n"));
                return written("header");
            },
            false },
        { "FRAME SRC of a cached frameset",
            [&] {
                const std::string path = "/frames.htm";
                Serve(path,
                    "<FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"" + saveTo("frame")
                        + "\"><FRAME SRC=\"cached.htm\"></FRAMESET>");
                CHtmlPage* frameset = nav->ParseAndNavigate(
                    At("web.test", path), NavDontMakeCurrent, 0, "", "", "");
                if (!frameset || !PollUntilLoaded(*frameset))
                    return true;
                frameset->LoadFramesAndObjects();
                return written("frame");
            },
            false },
        { "capture by a refresh",
            [&] {
                refresh(contentPage(
                    "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"0; URL=Quillon://Command/capture\">"));
                return captured();
            },
            false },
        { "capture typed into /load by content",
            [&] {
                Click(*contentPage("<p>x"), "Quillon://Command/load?Quillon://Command/capture");
                return captured();
            },
            false },
        { "cd from an http page",
            [&] {
                Click(*contentPage("<p>x"), "Quillon://Command/cd [sub]");
                return moved();
            },
            false },
        { "login from an http page",
            [&] {
                Click(*contentPage("<p>x"),
                    "Quillon://Command/statuspage?username=evil&password=x&url=" + cached
                        + "&authenticate=x");
                return requestSettings.AuthenticName != "kept";
            },
            false },
        { "http page whose BASE is internal",
            [&] {
                CHtmlPage* page = contentPage("<BASE HREF=\"Quillon://Internal/\"><p>x");
                EXPECT_EQ(UrlText(page->GetResolutionBase()), "Quillon://Internal/");
                Click(*page, saveTo("base"));
                return written("base");
            },
            false },
        { "history from an http page",
            [&] {
                CHtmlPage* page = Click(*contentPage("<p>x"), "Quillon://Command/history");
                return page && UrlText(page->GetUrl()) == "Quillon://Internal/History.htm";
            },
            true },
        { "the status page's own form",
            [&] {
                if (!Open(cached))
                    return false;
                CHtmlPage* status = StatusPage();
                if (status)
                    Submit(*status, "save", { { "savename", (victim / "form").string() } });
                return written("form");
            },
            true },
        { "the directory page's cd link",
            [&] {
                CHtmlPage* listing = Open("Quillon://Command/dir");
                const std::string link = listing ? LinkWith(*listing, "cd [sub]") : "";
                if (!link.empty())
                    Click(*listing, link);
                return moved();
            },
            true },
        { "the container's capture",
            [&] {
                Open(cached);
                nav->Navigate("Quillon://Command/capture", 0, 0, "", "", "");
                return captured();
            },
            true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.ranWith(), row.runs);
    }
    EXPECT_EQ(ReadFile(victim / "form"), "<title>Cached</title><p>cached bytes");
    EXPECT_EQ(DownloadNames(), (std::vector<std::string> { "cached.htm" }));
    EXPECT_EQ(requestSettings.AuthenticName, "kept");
}

// "Quillon://Command/return" and its neighbours: the buttons of the status page's form.
TEST_F(CommandsTest, StatusFormShowsAndDismisses)
{
    const std::string first = Serve("/first.htm", "<title>First</title><p>1");
    const std::string second = Serve("/second.htm", "<title>Second</title><p>2");
    ASSERT_NE(Open(first), nullptr);
    CHtmlPage* page = Open(second);
    ASSERT_NE(page, nullptr);

    // "return": the page itself again.
    CHtmlPage* status = StatusPage();
    ASSERT_NE(status, nullptr);
    ASSERT_NE(Field(*status, "return"), nullptr);
    Submit(*status, "return");
    EXPECT_EQ(nav->currentPage(), page);

    // "dismiss": out of the history and the cache; the current history entry is shown.
    status = StatusPage();
    ASSERT_NE(status, nullptr);
    Submit(*status, "dismiss");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(manager.FindPage(CUrl(second)), nullptr);
    std::vector<std::string> history;
    manager.GetHistoryPages(history);
    EXPECT_EQ(history, (std::vector<std::string> { CUrl(first).GetKey() }));
    EXPECT_EQ(UrlText(nav->currentPage()->GetUrl()), first);
}

TEST_F(CommandsTest, StatusFormSavesPagesAndText)
{
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                          "\x21\xF9\x04\x01\x00\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x00"
                          "\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
        43);
    const std::string html = "<title>Saved</title><IMG SRC=\"pic.gif\"><P>saved text";
    const std::string url = Serve("/saved.htm", html);
    Serve("/pic.gif", gif, "image/gif");
    const std::string zip
        = Serve("/archive.zip", std::string("PK\x03\x04zip", 7), "application/zip");
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);

    CHtmlPage* page = Open(url);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->FindOrAddObject("pic.gif"), nullptr);
    ASSERT_TRUE(eventually([&] {
        manager.PollLoads();
        CEmbeddedObject* object
            = manager.GetObjectManager().FindObject(CUrl(At("web.test", "/pic.gif")).GetKey());
        page->SetRect({ 0, 0, 600, 400 });
        page->GetLayout().UpdateIfDirty();
        return object && object->GetState() == StateDone && !object->GetJob()
            && page->GetLoadStatus() == PageIsLoaded;
    }));
    const CDocumentStore& document = page->GetDocument();
    const std::string text = document.GetTextRange(0, document.GetTextLength());
    ASSERT_NE(text.find("saved text"), std::string::npos);
    struct Row {
        const char* name;
        std::string button;
        std::map<std::string, std::string> typed;
        fs::path file;
        std::string content;
        fs::path picture; // the picture saved beside it; empty: none
    } rows[] = {
        { "into DownloadDir", "save", { { "savename", "mine.htm" } }, download / "mine.htm", html,
            download / "pic.gif" },
        { "into the directory named", "save",
            { { "savename", (elsewhere / "yours.htm").string() } }, elsewhere / "yours.htm", html,
            elsewhere / "pic.gif" },
        { "the text", "savetext", { { "savetextname", "text.txt" } }, download / "text.txt", text,
            {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(Open(url), nullptr);
        CHtmlPage* status = StatusPage();
        ASSERT_NE(status, nullptr);
        Submit(*status, row.button, row.typed);
        EXPECT_EQ(ReadFile(row.file), row.content);
        if (!row.picture.empty()) {
            EXPECT_EQ(ReadFile(row.picture), gif);
        }
    }

    // A type the viewer does not show is offered for saving and dismissed once saved.
    CHtmlPage* status = Open(zip);
    ASSERT_TRUE(status && status->IsStatusPage());
    EXPECT_EQ(Field(*status, "return"), nullptr);
    Submit(*status, "save", { { "savename", "archive.zip" } });
    EXPECT_EQ(ReadFile(download / "archive.zip"), std::string("PK\x03\x04zip", 7));
    EXPECT_EQ(manager.FindPage(CUrl(zip)), nullptr);
}

// Form data the form never sends: no button pressed, or a pair cut short; nothing happens.
TEST_F(CommandsTest, MalformedFormDataDoesNothing)
{
    const std::string url = Serve("/kept.htm", "<title>Kept</title><p>k");
    ASSERT_NE(Open(url), nullptr);
    CHtmlPage* status = StatusPage();
    ASSERT_NE(status, nullptr);
    requestSettings.AuthenticName = "kept";
    const std::string save = "savename=" + (download / "x").string() + "&url=" + url;
    const std::string rows[] = {
        "a=1&b",
        "url=" + url,
        save + "&save",
        "savetextname=t.txt&url=" + url,
        "username=evil&url=" + url,
    };
    for (const std::string& data : rows) {
        SCOPED_TRACE(data);
        // The top page shows again in its place each time.
        status = StatusPage();
        ASSERT_NE(status, nullptr);
        EXPECT_NE(nav->ParseAndNavigate("Quillon://Command/statuspage?" + data, NavFormSubmit,
                      status->GetHandle(), "", "", "", NavOrigin::Content(status)),
            nullptr);
        EXPECT_EQ(UrlText(nav->currentPage()->GetUrl()), url);
    }
    EXPECT_TRUE(DownloadNames().empty());
    EXPECT_NE(manager.FindPage(CUrl(url)), nullptr);
    EXPECT_EQ(requestSettings.AuthenticName, "kept");
}

std::string Unauthorized()
{
    return "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"r\"\r\n"
           "Content-Type: text/html\r\n\r\n<p>login";
}

// The login form after a 401: the reload carries the new credentials in its retry; a second 401
// shows the status page again; a 401 reached through a redirect to another host gets none.
TEST_F(CommandsTest, LoginAfterUnauthorized)
{
    const std::string authorization = "Authorization: Basic " + Base64Encode("ann:secret");
    const std::string ok = Answer("text/html", "<title>Inside</title><p>in");
    struct Row {
        const char* name;
        std::string path;
        std::vector<testsupport::HttpScript> answers; // in turn
        std::string otherHost; // the 401 comes from there, after a redirect
        bool inside;
        int authorized;
    } rows[] = {
        { "accepted", "/secret.htm",
            { { HttpStep::send(Unauthorized()) }, { HttpStep::send(Unauthorized()) },
                { HttpStep::send(ok) } },
            "", true, 1 },
        { "refused again", "/refused.htm", { { HttpStep::send(Unauthorized()) } }, "", false, 1 },
        { "through a redirect", "/start.htm", {}, "/moved.htm", false, 0 },
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        requestSettings.AuthenticName.clear();
        requestSettings.AuthenticPassword.clear();
        const int before = RequestsWith(authorization);
        if (!row.otherHost.empty()) {
            server.setScript(row.path,
                { HttpStep::send("HTTP/1.0 302 Found\r\nLocation: "
                    + At("other.test", row.otherHost) + "\r\n\r\n") });
            server.setScript(row.otherHost, { HttpStep::send(Unauthorized()) });
        } else {
            server.setScripts(row.path, row.answers);
        }
        CHtmlPage* status = Open(At("web.test", row.path));
        ASSERT_TRUE(status && status->IsStatusPage());
        Submit(*status, "authenticate", { { "username", "ann" }, { "password", "secret" } });
        EXPECT_EQ(requestSettings.AuthenticName, "ann");
        EXPECT_EQ(requestSettings.AuthenticPassword, "secret");
        ASSERT_TRUE(Settle());
        CHtmlPage* shown = nav->currentPage();
        EXPECT_EQ(shown->IsStatusPage(), !row.inside);
        EXPECT_EQ(nav->GetPageTitle(), row.inside ? "Inside" : "Page Status");
        EXPECT_EQ(RequestsWith(authorization) - before, row.authorized);
    }
}

// "Try Again" on a page that could not be loaded, and the reload's own cases.
TEST_F(CommandsTest, ReloadLoadsAgainPastTheCache)
{
    // A file that is not there yet: the status page offers to try again, and then it is there.
    const fs::path later = dir / "later.htm";
    CHtmlPage* status = Open(platform::base::fileUrlFromPath(later.string()));
    ASSERT_TRUE(status && status->IsStatusPage());
    ASSERT_NE(Field(*status, "dismissandreload"), nullptr);
    std::ofstream(later) << "<title>Back</title>";
    Submit(*status, "dismissandreload");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(nav->GetPageTitle(), "Back");

    struct Row {
        const char* name;
        std::string url;
        unsigned flags;
        std::string post;
        std::string method; // of the second request
    } rows[] = {
        { "done page", Serve("/done.htm", "<p>done"), 0, "", "GET" },
        { "posted page", Serve("/posted.cgi", "<p>posted"), NavPost, "a=1&b=2", "POST" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(Open(row.url, row.flags, row.post), nullptr);
        const std::size_t asked = server.requests().size();
        owner.beforeNavigate.clear();
        ASSERT_NE(nav->GetCommands().DoReload(), nullptr);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(server.requests().size(), asked + 1);
        const std::string request = server.requests().back().bytes;
        EXPECT_EQ(request.rfind(row.method + " ", 0), 0u) << request;
        if (!row.post.empty()) {
            EXPECT_TRUE(request.ends_with(row.post)) << request;
        }
        ASSERT_EQ(owner.beforeNavigate.size(), 1u);
        EXPECT_EQ(owner.beforeNavigate[0].flags & (NavNoReadFromCache | NavContainerAction),
            unsigned(NavNoReadFromCache | NavContainerAction));
    }

    // Still loading: nothing.
    server.setScript("/slow.htm",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>slow"),
            HttpStep::hold() });
    nav->Navigate(At("web.test", "/slow.htm"), 0, 0, "", "", "");
    ASSERT_TRUE(eventually([&] {
        manager.PollLoads();
        CHtmlPage* pending = nav->pendingPage();
        if (pending && pending->GetBytesLoaded() > 0)
            nav->ShowPage(pending);
        return nav->currentPage() && nav->currentPage()->GetState() == StateLoading
            && nav->currentPage()->GetBytesLoaded() > 0;
    }));
    const std::size_t asked = server.requests().size();
    EXPECT_EQ(nav->GetCommands().DoReload(), nullptr);
    EXPECT_EQ(server.requests().size(), asked);
}

// The status page stands in for a page that failed or is concealed, reporting that page's URL.
TEST_F(CommandsTest, StatusPageStandsIn)
{
    server.setScript("/reset.htm", { HttpStep::reset() });
    const std::string hidden = Serve("/hidden.htm", "<title>Hidden</title><p>h");
    struct Row {
        const char* name;
        std::string url;
        bool hiddenFirst;
    } rows[] = {
        { "missing file", platform::base::fileUrlFromPath((dir / "missing.htm").string()), false },
        { "connection reset", At("web.test", "/reset.htm"), false },
        { "hidden load", hidden, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.hiddenFirst) {
            CHtmlPage* page = nav->ParseAndNavigate(row.url, NavHiddenLoad, 0, "", "", "");
            ASSERT_TRUE(page && PollUntilLoaded(*page));
        }
        owner.events.clear();
        CHtmlPage* shown = Open(row.url);
        ASSERT_TRUE(shown && shown->IsStatusPage());
        EXPECT_EQ(nav->GetShownUrl(), row.url);
        ASSERT_FALSE(owner.events.empty());
        EXPECT_EQ(owner.events[0], "PageShowing " + row.url + " 1");
    }
    // The history and status pages typed as URLs.
    EXPECT_EQ(
        UrlText(Open("Quillon://Command/history")->GetUrl()), "Quillon://Internal/History.htm");
    EXPECT_EQ(nav->GetPageTitle(), "History List");
    EXPECT_TRUE(Open("Quillon://Command/status")->IsStatusPage());
    EXPECT_EQ(nav->GetPageTitle(), "Page Status");
}

// Back and forth over a frameset whose frames the user changed: the frames come back as the
// history entry recorded them, at once when the frameset is shown, else when it is shown again.
TEST_F(CommandsTest, HistoryMovesRestoreFrames)
{
    CHtmlPage* frameset = ShowFrameset("history");
    ASSERT_NE(frameset, nullptr);
    const std::string framesetUrl = UrlText(frameset->GetUrl());
    const int entry = manager.GetHistory().GetCurrent();
    ASSERT_EQ(Name(FramePage("left")), "left.htm");
    // The shown frameset's entry records its frames at the next poll.
    ASSERT_TRUE(eventually([&] {
        manager.PollLoads();
        const CHistoryList::Entry* recorded = manager.GetHistory().GetEntry(entry);
        return recorded && !recorded->frames.empty();
    }));
    const std::string elsewhere = File("elsewhere.htm", "<P>elsewhere");
    auto changeLeft = [&](const std::string& to) {
        CHtmlPage* left = FramePage("left");
        nav->ParseAndNavigate(to, NavUserHyperlink | NavInFrameContext, left->GetHandle(), "", "",
            "", NavOrigin::Content(left));
        ASSERT_EQ(
            Name(FramePage("left")), fs::path(platform::base::pathFromFileUrl(to)).filename());
    };
    // Shown: the frame is navigated in its own context.
    changeLeft(elsewhere);
    owner.beforeNavigate.clear();
    nav->GetCommands().GoHistory(0);
    EXPECT_EQ(nav->currentPage(), frameset);
    EXPECT_EQ(Name(FramePage("left")), "left.htm");
    ASSERT_EQ(owner.beforeNavigate.size(), 1u);
    EXPECT_TRUE(owner.beforeNavigate[0].flags & NavInFrameContext);

    // Not shown: written into the FRAME, loaded when the frameset shows again.
    changeLeft(File("second.htm", "<P>second"));
    owner.beforeNavigate.clear();
    const std::string other = File("other.htm", "<title>Other</title><P>other");
    ASSERT_NE(Open(other), nullptr);
    auto shownAgain = [&](const std::string& left) {
        return eventually([&] {
            manager.PollLoads();
            CHtmlPage* top = nav->currentPage();
            if (!top || UrlText(top->GetUrl()) != framesetUrl)
                return false;
            top->SetRect({ 0, 0, 600, 400 });
            top->GetLayout().UpdateIfDirty();
            CHtmlPage* page = FramePage("left");
            return page && page->GetState() == StateDone && Name(page) == left;
        });
    };
    nav->GetCommands().GoHistory(-1);
    EXPECT_TRUE(shownAgain("left.htm"));
    const auto back = std::find_if(owner.beforeNavigate.begin(), owner.beforeNavigate.end(),
        [&](const NavigateRequest& request) { return request.url == framesetUrl; });
    ASSERT_NE(back, owner.beforeNavigate.end());
    EXPECT_EQ(back->flags & NavPageBack, unsigned(NavPageBack));

    // What the entry recorded decides, not the FRAME's SRC.
    nav->GetCommands().GoHistory(+1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(nav->GetPageTitle(), "Other");
    CHistoryList::Entry* recorded = manager.GetHistory().GetEntry(entry);
    ASSERT_NE(recorded, nullptr);
    for (CHistoryList::FrameRecord& frame : recorded->frames) {
        if (frame.url.ends_with("/left.htm"))
            frame.url = elsewhere;
    }
    nav->GetCommands().GoHistory(-1);
    EXPECT_TRUE(shownAgain("elsewhere.htm"));
}

} // namespace
} // namespace marvik::test
