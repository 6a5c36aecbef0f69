// The page cache of a control: pages made with real frames and views offscreen, loaded from the
// scripted server, from inline text and from the internal pages; polls run by hand.
#include "control/document/CDocumentStore.h"
#include "control/document/CFormField.h"
#include "control/document/IFormFieldWindow.h"
#include "control/document/testing/DocumentDump.h"
#include "control/document/windows/QtFormWindowFactory.h"
#include "control/load/tests/PageManagerTesting.h"
#include "platform/base/FileUrl.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace marvik::test {
namespace {

using testsupport::HttpStep;

TEST_F(PageManagerTest, WaitingPagesStartOnePerPollNewestFirst)
{
    owner.maxPageLoads = 1;
    // The first page answers only once the test lets the others queue up.
    server.setScript("/a.htm",
        { HttpStep::wait(std::chrono::milliseconds(300)),
            HttpStep::send(Answer("text/html", "<P>a")) });
    const std::string b = Serve("/b.htm", "<P>b");
    const std::string c = Serve("/c.htm", "<P>c");
    CHtmlPage* first = manager.LoadPage(CUrl(At("web.test", "/a.htm")), true);
    CHtmlPage* second = manager.LoadPage(CUrl(b), true);
    CHtmlPage* third = manager.LoadPage(CUrl(c), true);
    EXPECT_TRUE(second->IsWaiting());
    EXPECT_TRUE(third->IsWaiting());
    EXPECT_EQ(second->GetLoadStatus(), ConnectingToHost);
    EXPECT_EQ(third->GetLoadStatus(), ConnectingToHost);
    for (const std::string& target : Requested())
        EXPECT_EQ(target, "/a.htm");
    ASSERT_TRUE(PollUntilLoaded(*first));
    // The poll that saw the first end started the newest waiting page, and only that one.
    EXPECT_FALSE(third->IsWaiting());
    EXPECT_TRUE(second->IsWaiting());
    ASSERT_TRUE(PollUntilLoaded(*third));
    ASSERT_TRUE(PollUntilLoaded(*second));
    EXPECT_EQ(Requested(), (std::vector<std::string> { "/a.htm", "/c.htm", "/b.htm" }));
    EXPECT_EQ(manager.GetTopPage(), third);
}

TEST_F(PageManagerTest, SameUrlIsReusedAndPostLoadsAnew)
{
    const std::string url = Serve("/form.htm", "<P>form");
    CHtmlPage* page = manager.LoadPage(CUrl(url), true);
    ASSERT_TRUE(PollUntilLoaded(*page));
    EXPECT_EQ(manager.LoadPage(CUrl(url), true), page);
    EXPECT_EQ(server.requests().size(), 1u);

    CUrl post(url);
    post.SetRequestData(url, "?x=1", CUrl::MethodPost);
    CUrl otherPost(url);
    otherPost.SetRequestData(url, "?x=2", CUrl::MethodPost);
    EXPECT_NE(post.GetKey(), CUrl(url).GetKey());
    EXPECT_NE(post.GetKey(), otherPost.GetKey());

    CHtmlPage* posted = manager.LoadPage(post, true);
    ASSERT_TRUE(PollUntilLoaded(*posted));
    CHtmlPage* again = manager.LoadPage(post, true);
    EXPECT_NE(again, posted);
    EXPECT_TRUE(posted->IsReleased());
    ASSERT_TRUE(PollUntilLoaded(*again));
    EXPECT_EQ(server.requests().size(), 3u);
    EXPECT_EQ(manager.FindPage(post), again);
}

TEST_F(PageManagerTest, SynchronousParses)
{
    CHtmlPage* page
        = manager.LoadPage(Inline("<TITLE>T</TITLE><P>x", "http://web.test/i.htm"), true);
    EXPECT_EQ(Statuses(), (std::vector<int> { 1, 2, 3, 0 }));
    EXPECT_EQ(page->GetState(), StateDone);
    EXPECT_EQ(page->GetTitle(), "T");

    CHtmlPage* empty = manager.LoadPage(Inline("", "http://web.test/empty.htm"), true);
    ASSERT_NE(empty, page);
    EXPECT_EQ(empty->GetState(), StateDone);
    EXPECT_EQ(empty->GetLoadStatus(), PageIsLoaded);
    EXPECT_TRUE(empty->GetTitle().empty());

    const auto keys = Keys();
    EXPECT_EQ(manager.LoadPage(CUrl("Quillon://Internal/999"), true), empty);
    EXPECT_EQ(Keys(), keys);
    // No job was needed for any of them.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PageManagerTest, ListsLeaveInternalPagesOut)
{
    EXPECT_EQ(manager.GetLoadStatus(), PageIsNotInCache);
    EXPECT_EQ(manager.GetPageByHandle(0, false), nullptr);
    manager.LoadPage(Inline("<P>one", "http://web.test/one.htm"), true);
    CHtmlPage* two = manager.LoadPage(Inline("<P>two", "http://web.test/two.htm"), true);
    manager.LoadPage(CUrl(manager.GetBlankPageUrl()), true);
    EXPECT_EQ(manager.GetBlankPageUrl(), "Quillon://Internal/315");
    EXPECT_EQ(manager.GetLoadStatus(), PageIsLoaded);

    std::vector<std::string> urls;
    manager.GetUrls(urls);
    EXPECT_EQ(urls.size(), 2u);
    EXPECT_EQ(Keys().size(), 3u);
    manager.GetHistoryPages(urls);
    EXPECT_EQ(urls,
        (std::vector<std::string> {
            CUrl("http://web.test/two.htm").GetKey(), CUrl("http://web.test/one.htm").GetKey() }));
    EXPECT_EQ(manager.GetPageByHandle(0, false), manager.GetTopPage());
    EXPECT_EQ(manager.GetPageByHandle(two->GetHandle(), false), two);
    EXPECT_EQ(manager.GetPageByUrl("", false), manager.GetTopPage());
}

TEST_F(PageManagerTest, MediaPageGivesItsPictureObject)
{
    const std::string gif = Serve("/p.gif", StripedGif(4, 4), "image/gif");
    CHtmlPage* page = manager.LoadPage(CUrl(gif), true);
    ASSERT_TRUE(PollUntilLoaded(*page));
    ASSERT_TRUE(page->IsMediaPage());
    // The wrapper page asks for its picture once it is handed back; here by its poll.
    page->RequestFramesAndObjects();
    ASSERT_TRUE(eventually([&] {
        manager.PollLoads();
        return manager.GetObjectManager().FindObject(CUrl(gif).GetKey()) != nullptr;
    }));
    CLoadable* object = manager.GetPageByUrl(CUrl(gif).GetKey(), true);
    EXPECT_EQ(object, manager.GetObjectManager().FindObject(CUrl(gif).GetKey()));
    EXPECT_EQ(manager.GetPageByUrl(CUrl(gif).GetKey(), false), page);
    EXPECT_EQ(manager.GetPageByHandle(page->GetHandle(), true), object);
}

// The trim at the end of a poll, as a table: pages with roles, extra holders and times, and the
// keys left.
TEST_F(PageManagerTest, TrimKeepsTheAllowance)
{
    struct Row {
        const char* name;
        int pagesToCache;
        std::vector<int> roles; // of pages p0, p1, ...; their last changes 1, 2, ... in order
        int framePages; // the last ones attached as frames of p0
        std::vector<std::string> left;
    };
    const std::vector<Row> rows {
        { "oldest go first", 2, { 2, 2, 2, 2 }, 0, { "p2", "p3" } },
        { "shown and pending stay", 2, { 1, 4, 2, 2 }, 0, { "p0", "p1" } },
        { "frame pages raise the allowance", 1, { 1, 2, 2, 2 }, 2, { "p0", "p2", "p3" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        manager.RemoveAll();
        manager.SetPagesToCache(100);
        std::vector<CHtmlPage*> pages;
        for (std::size_t i = 0; i < row.roles.size(); ++i) {
            const std::string url = "http://web.test/p" + std::to_string(i) + ".htm";
            pages.push_back(manager.LoadPage(Inline("<P>x", url), false));
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            pages[i]->SetDisplayRole(row.roles[i]);
            pages[i]->Touch(static_cast<std::int64_t>(i) + 1);
        }
        for (std::size_t i = pages.size() - row.framePages; i < pages.size(); ++i)
            pages[i]->GetFrame()->AttachToParentWindow(*pages[0]->GetFrame()->GetView());
        manager.SetPagesToCache(row.pagesToCache);
        manager.PollLoads();
        std::vector<std::string> left;
        for (const auto& [key, page] : manager.GetEntries())
            left.push_back(page->GetUrl().path.substr(1, 2));
        EXPECT_EQ(left, row.left);
        for (std::size_t i = pages.size() - row.framePages; i < pages.size(); ++i) {
            if (!pages[i]->IsReleased())
                pages[i]->GetFrame()->DetachFromParent();
        }
    }
}

TEST_F(PageManagerTest, DismissTopPageShowsAnother)
{
    CHtmlPage* only = manager.LoadPage(Inline("<P>x", "http://web.test/only.htm"), true);
    only->SetDisplayRole(CHtmlPage::RoleShown);
    manager.DismissTopPage();
    EXPECT_EQ(
        manager.GetTopPage()->GetUrl().GetUrlString(false, true, false), "Quillon://Internal/315");
    EXPECT_TRUE(
        only->IsReleased() || manager.FindPage(CUrl("http://web.test/only.htm")) == nullptr);

    manager.LoadPage(Inline("<P>a", "http://web.test/a.htm"), false)->Touch(5);
    manager.LoadPage(Inline("<P>b", "http://web.test/b.htm"), false)->Touch(9);
    CHtmlPage* shown = manager.LoadPage(Inline("<P>c", "http://web.test/c.htm"), true);
    shown->SetDisplayRole(CHtmlPage::RoleShown);
    // The blank page is cached too, changed before these.
    manager.FindPage(CUrl("Quillon://Internal/315"))->Touch(1);
    manager.DismissTopPage();
    EXPECT_EQ(manager.GetTopPage()->GetUrl().path, "/b.htm");

    // A top page still loading gives way to the current history entry.
    server.setScript("/slow.htm", { HttpStep::hold() });
    CHtmlPage* current = manager.GetTopPage();
    manager.AddHistoryEntry(*current);
    CHtmlPage* loading = manager.LoadPage(CUrl(At("web.test", "/slow.htm")), false);
    manager.LoadPage(CUrl(At("web.test", "/slow.htm")), true);
    ASSERT_EQ(manager.GetTopPage(), loading);
    manager.GetHistory().Move(-1);
    manager.DismissTopPage();
    EXPECT_TRUE(loading->IsReleased());
    EXPECT_EQ(manager.GetTopPage(), current);
}

TEST_F(PageManagerTest, DismissedPageHeldElsewhereGoesAfterItsHolder)
{
    owner.probe = true;
    CHtmlPage* page = manager.LoadPage(Inline("<P>x", "http://web.test/held.htm"), false);
    EXPECT_EQ(owner.live.pages.load(), 1);
    // The statuses it posted hold it no more.
    seam.Take();
    page->AddRef();
    EXPECT_TRUE(manager.DismissPage(*page));
    EXPECT_FALSE(manager.DismissPage(*page));
    EXPECT_TRUE(Keys().empty());
    manager.PollLoads();
    EXPECT_EQ(owner.live.pages.load(), 1);
    page->Release();
    manager.PollLoads();
    EXPECT_EQ(owner.live.pages.load(), 0);
    EXPECT_EQ(manager.GetPendingReleaseCount(), 0u);
}

TEST_F(PageManagerTest, ShownPageReportsPicturesUntilTheLastArrives)
{
    const std::string one = Serve("/one.gif", StripedGif(8, 8), "image/gif");
    server.setScript("/two.gif",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n\r\n"),
            HttpStep::drip(StripedGif(8, 8), 8, std::chrono::milliseconds(100)),
            HttpStep::close() });
    const std::string url = Serve("/pics.htm", "<P><IMG SRC=\"one.gif\"><IMG SRC=\"two.gif\">");
    CHtmlPage* page = manager.LoadPage(CUrl(url), true);
    page->SetRect({ 0, 0, 600, 400 });
    page->SetDisplayRole(CHtmlPage::RoleShown);
    ASSERT_TRUE(PollUntilLoaded(*page));
    page->GetLayout().UpdateIfDirty();
    manager.PollLoads();
    EXPECT_EQ(manager.GetLoadStatus(), LoadingImages);
    ASSERT_TRUE(eventually([&] {
        manager.PollLoads();
        page->GetLayout().UpdateIfDirty();
        const CEmbeddedObject* second
            = manager.GetObjectManager().FindObject(CUrl(At("web.test", "/two.gif")).GetKey());
        // Read before the picture's state: 0 could only follow its end.
        const int status = manager.GetLoadStatus();
        const bool over = second && second->IsLoadOver();
        if (!over)
            EXPECT_EQ(status, LoadingImages);
        return over && !second->GetJob();
    }));
    manager.PollLoads();
    EXPECT_EQ(manager.GetLoadStatus(), PageIsLoaded);
    EXPECT_TRUE(manager.GetObjectManager().FindObject(CUrl(one).GetKey())->IsLoadOver());
}

// The windows of a page still loading are taken down on the window thread at shutdown, the
// fields' windows with the view they live in, before the worker lets go of the page.
TEST_F(PageManagerTest, TakesTheFieldWindowsDownWithTheView)
{
    QtFormWindowFactory fieldWindows;
    owner.fieldWindows = &fieldWindows;
    server.setScript("/form.htm",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"
                         "<FORM><INPUT NAME=a VALUE=x></FORM><P>"),
            HttpStep::drip(std::string(4000, 'x'), 1, std::chrono::milliseconds(50)) });
    CHtmlPage* page = manager.LoadPage(CUrl(At("web.test", "/form.htm")), true);
    page->SetRect({ 0, 0, 600, 400 });
    page->SetDisplayRole(CHtmlPage::RoleShown);
    QPointer<QWidget> field;
    ASSERT_TRUE(eventually([&] {
        manager.PollLoads();
        page->GetLayout().UpdateIfDirty();
        CDocumentStore& document = page->GetDocument();
        for (int i = 0; i <= document.GetLastIndex() && !field; ++i)
            if (auto* input = dynamic_cast<CFormField*>(document.GetAt(i));
                input && input->GetWindow())
                field = input->GetWindow()->GetWidget();
        return !field.isNull();
    }));
    ASSERT_EQ(page->GetState(), StateLoading);
    QPointer<CPageView> view = page->GetFrame()->GetView();
    owner.closing->store(true);
    manager.CancelAll();
    manager.RemoveAll();
    manager.PurgeReleased();
    EXPECT_TRUE(view.isNull());
    EXPECT_TRUE(field.isNull());
    EXPECT_EQ(manager.GetPendingReleaseCount(), 0u);
}

TEST_F(PageManagerTest, PollSurvivesEntriesChangingUnderIt)
{
    for (int i = 0; i < 6; ++i)
        manager.LoadPage(Inline("<P>x", "http://web.test/q" + std::to_string(i) + ".htm"), false);
    seam.Take();
    // A frameset shown: its poll loads frame pages, which adds entries during the walk.
    Serve("/fa.htm", "<P>a<IMG SRC=\"x.gif\">");
    Serve("/fb.htm", "<P>b");
    Serve("/x.gif", StripedGif(4, 4), "image/gif");
    CHtmlPage* frameset = manager.LoadPage(
        Inline("<FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"fa.htm\"><FRAME SRC=\"fb.htm\"></FRAMESET>",
            At("web.test", "/set.htm")),
        true);
    frameset->SetRect({ 0, 0, 600, 400 });
    frameset->SetDisplayRole(CHtmlPage::RoleShown);
    frameset->GetLayout().Relayout();
    // Each shown page's poll asks the control for its fonts: there a handler dismisses the cached
    // pages and every frame page that is done, the asking one among them, while the trim drops
    // others at the end of polls.
    int dismissed = 0;
    owner.duringPoll = [&] {
        for (const auto& [key, page] : manager.GetEntries()) {
            if (key.find("/q") != std::string::npos
                || (page->IsFramePage() && page->GetState() == StateDone)) {
                manager.DismissPage(*page);
                ++dismissed;
            }
        }
    };
    manager.SetPagesToCache(2);
    EXPECT_TRUE(eventually([&] {
        manager.PollLoads();
        frameset->GetLayout().UpdateIfDirty();
        seam.Take();
        if (manager.CountRunning() != 0 || frameset->GetFramePages().size() != 2)
            return false;
        for (CPageFrame* frame : frameset->GetFramePages()) {
            if (frame->GetPage()->GetState() != StateDone || !frame->GetPage()->IsReleased())
                return false;
        }
        return true;
    }));
    owner.duringPoll = nullptr;
    EXPECT_GE(dismissed, 2);
    EXPECT_EQ(manager.GetTopPage(), frameset);
    // The frameset is left; its frame pages are held by it only.
    EXPECT_EQ(Keys().size(), 1u);
    EXPECT_EQ(manager.GetPendingReleaseCount(), 2u);
    // The poll recorded the frames of the shown frameset in its history entry.
    const CHistoryList::Entry* entry
        = manager.GetHistory().GetEntry(manager.GetHistory().GetCurrent());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->frames.size(), 2u);
}

// Loads into a frame: a hidden one is empty and cancelled; a cached page is reused, and one shown
// elsewhere already is shown here through a clone kept under a generated name.
TEST_F(PageManagerTest, LoadPageIntoReusesOrClones)
{
    CHtmlPage* parent = manager.LoadPage(Inline("<P>parent", "http://web.test/parent.htm"), true);
    parent->SetRect({ 0, 0, 600, 400 });
    parent->SetDisplayRole(CHtmlPage::RoleShown);
    CPageView& view = *parent->GetFrame()->GetView();

    CHtmlPage* hidden = manager.LoadPageInto(view, CUrl(At("web.test", "/vetoed.htm")), true);
    EXPECT_EQ(hidden->GetLoadStatus(), PageLoadCanceled);
    EXPECT_EQ(hidden->GetUrl().path, "/vetoed.htm");
    EXPECT_TRUE(hidden->IsFramePage());
    EXPECT_FALSE(hidden->GetJob());

    CHtmlPage* cached = manager.LoadPage(Inline("<P>c", "http://web.test/cached.htm"), false);
    CUrl again("http://web.test/cached.htm#part");
    EXPECT_EQ(manager.LoadPageInto(view, again, false), cached);
    EXPECT_TRUE(cached->IsFramePage());
    EXPECT_EQ(cached->GetDisplayRole(), CHtmlPage::RoleShown);
    EXPECT_EQ(cached->GetPendingFragment(), "part");

    CHtmlPage* clone = manager.LoadPageInto(view, CUrl("http://web.test/cached.htm"), false);
    ASSERT_NE(clone, cached);
    EXPECT_EQ(clone->GetOrigin(), cached);
    EXPECT_EQ(manager.FindPage(CUrl("http://web.test/cached.htm")), cached);
    bool generated = false;
    for (const auto& [key, page] : manager.GetEntries())
        generated = generated || (page == clone && key.rfind("_0000000", 0) == 0);
    EXPECT_TRUE(generated);
    EXPECT_EQ(
        testing::DumpDocument(clone->GetDocument()), testing::DumpDocument(cached->GetDocument()));
    EXPECT_TRUE(server.requests().empty());
    for (CHtmlPage* page : { hidden, cached, clone })
        page->GetFrame()->DetachFromParent();
}

// A frame page asked for at top level is shown through a clone: the clone under the URL's key,
// the frame page moved aside; the clone's document is the origin's. From the server and from a
// file (which has no head to read).
TEST_F(PageManagerTest, FramePageAtTopLevelIsCloned)
{
    const std::filesystem::path dir
        = std::filesystem::temp_directory_path() / ("page-manager-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string html = "<TITLE>F</TITLE><BASE HREF=\"http://base.test/\"><P>one<P>two";
    std::ofstream(dir / "frame.htm") << html;
    // A local file's FRAME only in a frameset that is a local file itself.
    struct Row {
        const char* name;
        std::string frameUrl;
        std::string setUrl;
    };
    const std::vector<Row> rows {
        { "server", Serve("/frame.htm", html), At("web.test", "/set.htm") },
        { "file", platform::base::fileUrlFromPath((dir / "frame.htm").string()),
            platform::base::fileUrlFromPath((dir / "set.htm").string()) },
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        manager.RemoveAll();
        CHtmlPage* frameset = manager.LoadPage(
            Inline("<FRAMESET COLS=\"100%\"><FRAME SRC=\"" + row.frameUrl + "\"></FRAMESET>",
                row.setUrl),
            true);
        frameset->SetRect({ 0, 0, 600, 400 });
        frameset->SetDisplayRole(CHtmlPage::RoleShown);
        frameset->GetLayout().Relayout();
        CHtmlPage* origin = nullptr;
        ASSERT_TRUE(eventually([&] {
            manager.PollLoads();
            frameset->GetLayout().UpdateIfDirty();
            origin = manager.FindPage(CUrl(row.frameUrl));
            return origin && origin->GetState() == StateDone && !origin->GetJob();
        }));
        ASSERT_TRUE(origin->IsFramePage());
        CHtmlPage* clone = manager.LoadPage(CUrl(row.frameUrl), true);
        ASSERT_NE(clone, origin);
        EXPECT_EQ(clone->GetOrigin(), origin);
        EXPECT_EQ(manager.FindPage(CUrl(row.frameUrl)), clone);
        std::string originKey;
        for (const auto& [key, page] : manager.GetEntries()) {
            if (page == origin)
                originKey = key;
        }
        // The name counter numbers the pages moved aside, one per row.
        EXPECT_EQ(originKey,
            "_0000000" + std::to_string(i + 1) + "_" + CHtmlPage::UrlText(origin->GetUrl()));
        EXPECT_EQ(clone->GetState(), StateDone);
        EXPECT_EQ(clone->GetTitle(), "F");
        EXPECT_EQ(clone->GetResolutionBase().host, "base.test");
        EXPECT_EQ(testing::DumpDocument(clone->GetDocument()),
            testing::DumpDocument(origin->GetDocument()));
        EXPECT_EQ(manager.GetTopPage(), clone);

        // Once the frameset and the clone let go of it, only the map holds the page moved aside,
        // and a poll drops it.
        manager.PollLoads();
        EXPECT_EQ(manager.FindPage(CUrl(originKey)), origin);
        frameset->ReleaseFramePages();
        manager.DismissPage(*clone);
        manager.LoadPage(CUrl(manager.GetBlankPageUrl()), true);
        seam.Take();
        manager.PollLoads();
        manager.PollLoads();
        EXPECT_EQ(manager.FindPage(CUrl(originKey)), nullptr);
    }
    EXPECT_EQ(server.requests().size(), 1u);
    std::filesystem::remove_all(dir);
}

// Stored heads are read again while they redirect or ask for credentials, at most 17 times.
TEST_F(PageManagerTest, CloneReadsStoredHeads)
{
    const std::string redirect = "HTTP/1.0 301 Moved\r\nLocation: /next.htm\r\n\r\n";
    const std::string done = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n";
    struct Row {
        const char* name;
        std::string heads;
        int state;
        std::string path; // of the clone's request URL
    };
    std::string sixteen, seventeen;
    for (int i = 0; i < 16; ++i)
        sixteen += i % 2 ? redirect : "HTTP/1.0 401 Who\r\n\r\n";
    seventeen = sixteen + redirect;
    const std::vector<Row> rows {
        { "plain", done, StateDone, "/page.htm" },
        { "a chain of redirects", redirect + redirect + done, StateDone, "/next.htm" },
        { "sixteen passes", sixteen + done, StateDone, "/next.htm" },
        { "seventeen passes fail", seventeen + done, StateFailed, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHtmlPage* origin = manager.LoadPage(Inline("<P>x", "http://web.test/page.htm"), false);
        origin->GetResponse().rawHeader = row.heads;
        CHtmlPage* clone = origin->CloneInto(owner);
        EXPECT_EQ(clone->GetState(), row.state);
        if (!row.path.empty())
            EXPECT_EQ(clone->GetRequestUrl().path, row.path);
        clone->ReleaseOnWindowThread();
        manager.DismissPage(*origin);
        seam.Take();
        manager.PurgeReleased();
    }
}

TEST_F(PageManagerTest, ReloadFromOriginGivesAFreshLoad)
{
    const std::string url = Serve("/r.htm", "<TITLE>R</TITLE><P>a<P>b<IMG SRC=\"x.gif\">");
    CHtmlPage* origin = manager.LoadPage(CUrl(url), false);
    ASSERT_TRUE(PollUntilLoaded(*origin));
    CHtmlPage* clone = origin->CloneInto(owner);
    const std::string first = testing::DumpDocument(clone->GetDocument());
    EXPECT_EQ(first, testing::DumpDocument(origin->GetDocument()));
    clone->ReloadFromOrigin();
    EXPECT_EQ(testing::DumpDocument(clone->GetDocument()), first);
    EXPECT_EQ(clone->GetTitle(), "R");
    EXPECT_TRUE(clone->IsLayoutDirty());
    clone->ReleaseOnWindowThread();
}

} // namespace
} // namespace marvik::test
