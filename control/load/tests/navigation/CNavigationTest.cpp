// The control's navigation part over the real page cache, with frames and views offscreen: the
// results of Navigate, the flags and texts BeforeNavigate sees, the container's veto and rewrite,
// and the current, pending and focus pages with the shown URL and title.
#include "control/load/navigation/CNavigation.h"
#include "control/document/IFormFieldWindow.h"
#include "control/document/windows/QtFormWindowFactory.h"
#include "control/load/net/UrlShortcut.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/tests/NavigationTesting.h"
#include "control/render/CPageView.h"
#include "control/render/CSelection.h"
#include "control/render/ViewMessages.h"
#include "control/render/ViewRecords.h"
#include "platform/base/FileUrl.h"
#include "platform/base/WinKeys.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace marvik::test {
namespace {

using testsupport::HttpStep;

TEST_F(NavigationTest, NavigateResults)
{
    const std::string file = File("page.htm", "<title>File</title><p>file");
    struct Case {
        const char* name;
        std::string url;
        bool cancel;
        int result;
        size_t events;
    } cases[] = {
        { "empty URL", "", false, 2, 0 },
        { "file", file, false, 0, 1 },
        { "cancelled", Serve("/cancelled.htm", "<p>x"), true, 1, 1 },
        { "command URL", "Quillon://Command/status", false, 0, 1 },
        { "unknown command", "Quillon://Command/nothing", false, 1, 1 },
        { "unknown scheme", "gopher://web.test/menu", false, 1, 1 },
        { "mailto", "mailto:someone@web.test", false, 1, 1 },
        // A file that is not there still gets its page, which fails and shows why.
        { "missing file", platform::base::fileUrlFromPath((dir / "missing.htm").string()), false, 0,
            1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owner.beforeNavigate.clear();
        owner.onBeforeNavigate = [&](NavigateRequest& request) { request.cancel = c.cancel; };
        CHtmlPage* const shown = nav->currentPage();
        const size_t cached = manager.GetEntries().size();
        EXPECT_EQ(nav->Navigate(c.url, 0, 0, "", "", ""), c.result);
        EXPECT_EQ(owner.beforeNavigate.size(), c.events);
        if (c.result != 0) {
            // Nothing loaded, nothing else shown.
            EXPECT_EQ(nav->currentPage(), shown);
            EXPECT_EQ(manager.GetEntries().size(), cached);
        }
    }
    // Pending, unless its load failed before the road looked.
    CHtmlPage* missing = nav->pendingPage() ? nav->pendingPage() : nav->currentPage();
    ASSERT_NE(missing, nullptr);
    ASSERT_TRUE(PollUntilLoaded(*missing));
    EXPECT_TRUE(missing->HasFailed());
    // The cancelled navigation asked the server nothing.
    EXPECT_TRUE(Requested().empty());
}

TEST_F(NavigationTest, FlagsBeforeNavigateSees)
{
    const std::string file = File("flags.htm", "<p>flags");
    ASSERT_EQ(nav->Navigate(file, 0, 0, "", "", ""), 0);
    ASSERT_EQ(nav->Navigate(file, 0, 0, "", "", ""), 0);
    EXPECT_EQ(SeenFlags(), (std::vector<unsigned> { 128, 144 }));

    const std::string base = At("web.test", "/inline.htm");
    ASSERT_EQ(nav->Navigate(base, NavCreateFromText, 0, "", "<p>one", ""), 0);
    ASSERT_EQ(nav->Navigate(base, NavCreateFromText, 0, "", "<p>two", ""), 0);
    EXPECT_EQ(SeenFlags(), (std::vector<unsigned> { 8320, 8336 }));

    // A refresh's internal bit stays with the road.
    nav->ParseAndNavigate(file, NavMetaRefresh | NavNoReadFromCache | NavTargetAsIs, 0, "", "", "");
    const auto refresh = SeenFlags();
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0] & NavTargetAsIs, 0u);
    EXPECT_EQ(refresh[0] & NavMetaRefresh, unsigned(NavMetaRefresh));
}

TEST_F(NavigationTest, PostShowsUrlWithoutQueryAndTextWithoutMark)
{
    const std::string url = Serve("/form.cgi", "<p>posted");
    EXPECT_EQ(nav->Navigate(url, NavPost, 0, "", "a=1&b=2", ""), 0);
    ASSERT_EQ(owner.beforeNavigate.size(), 1u);
    EXPECT_EQ(owner.beforeNavigate[0].url, url);
    EXPECT_EQ(owner.beforeNavigate[0].postText, "a=1&b=2");
    EXPECT_EQ(owner.beforeNavigate[0].flags, unsigned(NavPost | NavContainerAction));
}

// The container rewrites the URL, the text to post and the extra headers: the server gets the
// rewritten request.
TEST_F(NavigationTest, RewrittenRequestIsTheOneSent)
{
    struct Row {
        const char* name;
        unsigned flags;
        const char* path;
        const char* post;
        const char* rewrittenPost;
        std::string requestLine;
    } rows[] = {
        { "GET", 0, "/rewritten.htm", "", "", "GET /rewritten.htm HTTP/1.0\r\n" },
        { "POST", NavPost, "/rewritten.cgi", "a=1", "b=2", "POST /rewritten.cgi HTTP/1.0\r\n" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string asked = Serve("/asked.htm", "<p>asked");
        const std::string rewritten = Serve(row.path, "<p>rewritten");
        owner.onBeforeNavigate = [&](NavigateRequest& request) {
            request.url = rewritten;
            request.postText = row.rewrittenPost;
            request.extraHeaders = "X-Test: 1\r\n";
        };
        const size_t before = server.requests().size();
        ASSERT_EQ(nav->Navigate(asked, row.flags, 0, "", row.post, ""), 0);
        ASSERT_TRUE(server.waitForRequests(before + 1));
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), before + 1);
        const std::string& sent = requests.back().bytes;
        EXPECT_EQ(sent.rfind(row.requestLine, 0), 0u) << sent;
        EXPECT_NE(sent.find("\r\nX-Test: 1\r\n"), std::string::npos) << sent;
        EXPECT_TRUE(sent.ends_with(std::string("\r\n\r\n") + row.rewrittenPost)) << sent;
    }
}

TEST_F(NavigationTest, ShownPageRolesTitleAndVisitedUrls)
{
    EXPECT_EQ(nav->GetPageTitle(), "Quillon HTML Reader");
    EXPECT_EQ(nav->GetShownUrl(), "");
    const std::string first = File("first.htm", "<title>First</title><p>1");
    const std::string second = File("second.htm", "<title>Second</title><p>2");
    ASSERT_EQ(nav->Navigate(first, 0, 0, "", "", ""), 0);
    ASSERT_TRUE(eventually([&] {
        SwitchPages();
        return nav->currentPage() && nav->currentPage()->GetTitle() == "First";
    }));
    CHtmlPage* firstPage = nav->currentPage();
    nav->ShowPage(firstPage);
    EXPECT_EQ(nav->GetPageTitle(), "First");
    EXPECT_EQ(firstPage->GetDisplayRole(), CHtmlPage::RoleShown);
    EXPECT_EQ(nav->focusOrCurrentPage(), firstPage);
    EXPECT_TRUE(owner.visited.Contains(first));

    // Inline text shows at once, the file page goes back into the cache.
    ASSERT_EQ(nav->Navigate(At("web.test", "/text.htm"), NavCreateFromText, 0, "",
                  "<title>Text</title><p>t", ""),
        0);
    EXPECT_EQ(nav->GetPageTitle(), "Text");
    EXPECT_EQ(firstPage->GetDisplayRole(), CHtmlPage::RoleCached);
    (void)second;

    nav->ShowPage(nullptr);
    EXPECT_EQ(nav->currentPage(), nullptr);
    EXPECT_EQ(nav->GetPageTitle(), "Quillon HTML Reader");
    EXPECT_EQ(nav->GetShownUrl(), "");
}

TEST_F(NavigationTest, HiddenLoadIsNotShown)
{
    const std::string url = Serve("/hidden.htm", "<p>hidden");
    CHtmlPage* page = nav->ParseAndNavigate(url, NavHiddenLoad, 0, "", "", "");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDisplayRole(), CHtmlPage::RoleHiddenLoad);
    EXPECT_EQ(nav->currentPage(), nullptr);
    ASSERT_TRUE(PollUntilLoaded(*page));
}

} // namespace
} // namespace marvik::test

namespace marvik::test {
namespace {

TEST_F(NavigationFramesTest, TargetsResolveFromTheFrameOfTheLink)
{
    const std::string target = File("target.htm", "<P>target");
    struct Row {
        const char* name;
        const char* from; // the frame the link is in; empty: the top page
        const char* targetName;
        const char* replaced; // the frame now showing the target; empty: the top level
    } rows[] = {
        { "_top from a frame", "a", "_top", "" },
        { "_parent in the inner frameset", "a", "_parent", "right" },
        { "sibling by name", "a", "b", "b" },
        { "frame found upward", "a", "left", "left" },
        { "_self", "b", "_self", "b" },
        { "unknown name", "a", "nowhere", "" },
        { "_blank", "a", "_blank", "" },
        { "_self on a top-level frameset", "", "_self", "" },
    };
    int folder = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHtmlPage* top = ShowFrameset("set" + std::to_string(folder++));
        ASSERT_NE(top, nullptr);
        const std::string from = row.from;
        CHtmlPage* context = from.empty() ? top : FramePage(from);
        ASSERT_NE(context, nullptr);
        const unsigned flags = NavUserHyperlink | (from.empty() ? 0u : unsigned(NavInFrameContext));
        CHtmlPage* page = nav->ParseAndNavigate(target, flags, context->GetHandle(), row.targetName,
            "", "", NavOrigin::Content(context));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Name(page), "target.htm");
        const std::string replaced = row.replaced;
        if (replaced.empty()) {
            EXPECT_EQ(nav->GetShownUrl(), target);
        } else {
            EXPECT_EQ(nav->currentPage(), top);
            EXPECT_EQ(Name(FramePage(replaced)), "target.htm");
        }
    }
}

// The container vetoes one frame of a shown frameset: the frame still gets its page, empty and
// cancelled.
TEST_F(NavigationFramesTest, VetoedFrameHoldsAnEmptyCancelledPage)
{
    owner.onBeforeNavigate = [](NavigateRequest& request) {
        request.cancel = request.url.size() >= 5 && request.url.ends_with("/b.htm");
    };
    std::filesystem::create_directories(dir / "veto");
    std::ofstream(dir / "veto" / "set.htm")
        << "<FRAMESET COLS=\"50%,50%\"><FRAME NAME=a SRC=a.htm><FRAME NAME=b SRC=b.htm></FRAMESET>";
    std::ofstream(dir / "veto" / "a.htm") << "<P>a";
    std::ofstream(dir / "veto" / "b.htm") << "<P>b";
    const std::string url = platform::base::fileUrlFromPath((dir / "veto" / "set.htm").string());
    ASSERT_EQ(nav->Navigate(url, 0, 0, "", "", ""), 0);
    ASSERT_TRUE(eventually([&] {
        SwitchPages();
        CHtmlPage* top = nav->currentPage();
        if (!top || top->IsStatusPage())
            return false;
        top->SetRect({ 0, 0, 600, 400 });
        top->GetLayout().UpdateIfDirty();
        CHtmlPage* a = FramePage("a");
        return a && a->GetState() == StateDone && FramePage("b");
    }));
    CHtmlPage* b = FramePage("b");
    EXPECT_EQ(b->GetLoadStatus(), 6);
}

// A done frameset whose frames the user changed gets its SRCs back when navigated to again.
TEST_F(NavigationFramesTest, CachedFramesetGetsItsFramesBack)
{
    CHtmlPage* top = ShowFrameset("again");
    ASSERT_NE(top, nullptr);
    const std::string elsewhere = File("elsewhere.htm", "<P>elsewhere");
    nav->ParseAndNavigate(elsewhere, NavUserHyperlink | NavInFrameContext,
        FramePage("a")->GetHandle(), "", "", "", NavOrigin::Content(FramePage("a")));
    ASSERT_EQ(Name(FramePage("a")), "elsewhere.htm");
    ASSERT_EQ(nav->Navigate(FullText(top), 0, 0, "", "", ""), 0);
    EXPECT_EQ(nav->currentPage(), top);
    EXPECT_EQ(Name(FramePage("a")), "a.htm");
}

TEST_F(NavigationFramesTest, LinkInsideAFrameFlags)
{
    ASSERT_NE(ShowFrameset("flags"), nullptr);
    owner.beforeNavigate.clear();
    const std::string target = File("linked.htm", "<P>linked");
    nav->ParseAndNavigate(target, NavUserHyperlink | NavInFrameContext, FramePage("a")->GetHandle(),
        "", "", "", NavOrigin::Content(FramePage("a")));
    EXPECT_EQ(SeenFlags(), (std::vector<unsigned> { 4128 }));
    EXPECT_EQ(Name(FramePage("a")), "linked.htm");

    // A target name the container changes is the one used.
    owner.onBeforeNavigate = [](NavigateRequest& request) { request.targetName = "b"; };
    const std::string other = File("other.htm", "<P>other");
    nav->ParseAndNavigate(other, NavUserHyperlink | NavInFrameContext, FramePage("a")->GetHandle(),
        "_top", "", "", NavOrigin::Content(FramePage("a")));
    EXPECT_EQ(Name(FramePage("b")), "other.htm");
    EXPECT_EQ(Name(FramePage("a")), "linked.htm");
}

} // namespace
} // namespace marvik::test

namespace marvik::test {
namespace {

TEST_F(NavigationTest, ShowPageEventsAndAnimation)
{
    owner.animationControl = 2;
    const std::string base = At("web.test", "/shown.htm");
    ASSERT_EQ(nav->Navigate(base, NavCreateFromText, 0, "", "<title>T</title><p>t", ""), 0);
    EXPECT_EQ(owner.events,
        (std::vector<std::string> { "PageShowing " + base + " 0", "FocusPageChange " + base }));
    EXPECT_EQ(owner.animationControl, 1);
    // Shown again: no change, no event.
    owner.events.clear();
    nav->ShowPage(nav->currentPage());
    EXPECT_TRUE(owner.events.empty());

    // An internal page is shown without FocusPageChange and stays out of the visited list.
    const std::string blank = manager.GetBlankPageUrl();
    ASSERT_EQ(nav->Navigate(blank, 0, 0, "", "", ""), 0);
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(owner.events[0].rfind("PageShowing ", 0), 0u);
    EXPECT_FALSE(owner.visited.Contains(blank));
    EXPECT_TRUE(owner.visited.Contains(base));
}

// The question form's pattern: BeforeNavigate navigates the same control with inline text, then
// cancels the outer navigation.
TEST_F(NavigationTest, HandlerNavigatingAgainThenCancelling)
{
    const std::string outer = Serve("/outer.htm", "<p>outer");
    const std::string inner = At("web.test", "/inner.htm");
    owner.onBeforeNavigate = [&](NavigateRequest& request) {
        if (request.url != outer)
            return;
        EXPECT_EQ(
            nav->Navigate(inner, NavCreateFromText, 0, "", "<title>Inner</title><p>i", ""), 0);
        request.cancel = true;
    };
    EXPECT_EQ(nav->Navigate(outer, 0, 0, "", "", ""), 1);
    ASSERT_NE(nav->currentPage(), nullptr);
    EXPECT_EQ(nav->GetPageTitle(), "Inner");
    EXPECT_EQ(nav->GetShownUrl(), inner);
    EXPECT_EQ(nav->pendingPage(), nullptr);
    EXPECT_TRUE(Requested().empty());
    ASSERT_EQ(owner.beforeNavigate.size(), 2u);
    EXPECT_EQ(owner.beforeNavigate[0].url, outer);
    EXPECT_EQ(owner.beforeNavigate[1].url, inner);
}

// A handler dismisses the cached page the navigation found; a PageShowing handler navigates
// again. Under AddressSanitizer neither leaves the road with a freed page.
TEST_F(NavigationTest, HandlersPullingPagesFromUnderTheRoad)
{
    const std::string base = At("web.test", "/cached.htm");
    ASSERT_EQ(nav->Navigate(base, NavCreateFromText, 0, "", "<p>one", ""), 0);
    nav->ShowPage(nullptr);
    owner.onBeforeNavigate = [&](NavigateRequest&) {
        if (CHtmlPage* cached = manager.FindPage(CUrl(base)))
            manager.DismissPage(*cached);
    };
    EXPECT_EQ(nav->Navigate(base, NavCreateFromText, 0, "", "<title>Two</title><p>two", ""), 0);
    EXPECT_EQ(nav->GetPageTitle(), "Two");

    owner.onBeforeNavigate = nullptr;
    const std::string next = At("web.test", "/next.htm");
    const std::string last = At("web.test", "/last.htm");
    owner.onPageShowing = [&] {
        if (nav->GetShownUrl() != next)
            return;
        nav->Navigate(last, NavCreateFromText, 0, "", "<title>Last</title><p>l", "");
    };
    nav->Navigate(next, NavCreateFromText, 0, "", "<title>Next</title><p>n", "");
    EXPECT_EQ(nav->GetPageTitle(), "Last");
    EXPECT_EQ(nav->GetShownUrl(), last);
    ASSERT_NE(nav->currentPage(), nullptr);
    EXPECT_EQ(nav->currentPage()->GetDisplayRole(), CHtmlPage::RoleShown);
}

TEST_F(NavigationTest, DoGetImageVetoAndRewrite)
{
    struct Row {
        const char* name;
        std::string answer;
        bool cancel;
        bool allowed;
        std::string url;
    } rows[] = {
        { "as asked", "", false, true, "http://web.test/a.gif" },
        { "rewritten", "http://web.test/b.gif", false, true, "http://web.test/b.gif" },
        { "cancelled", "http://web.test/b.gif", true, false, "http://web.test/a.gif" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        owner.imageAnswer = row.answer;
        owner.imageCancel = row.cancel;
        std::string url = "http://web.test/a.gif";
        EXPECT_EQ(nav->NotifyDoGetImage(url), row.allowed);
        EXPECT_EQ(url, row.url);
    }
}

// Command URLs reach the internal commands with who asked: the container's capture writes the
// page into DownloadDir, the same URL from a link on the page writes nothing.
TEST_F(NavigationTest, CommandUrlsCarryTheirOrigin)
{
    const std::string url = File("captured.htm", "<p>captured");
    ASSERT_EQ(nav->Navigate(url, 0, 0, "", "", ""), 0);
    // The page itself, once the status page no longer stands in for it.
    ASSERT_TRUE(eventually([&] {
        SwitchPages();
        CHtmlPage* current = nav->currentPage();
        return current && !current->IsStatusPage() && current->GetState() == StateDone;
    }));
    CHtmlPage* page = nav->currentPage();
    const std::filesystem::path out = dir / "out";
    std::filesystem::create_directories(out);
    owner.downloadDir = out.string();
    const std::string command = "Quillon://Command/capture";
    nav->ParseAndNavigate(
        command, NavUserHyperlink, page->GetHandle(), "", "", "", NavOrigin::Content(page));
    EXPECT_FALSE(std::filesystem::exists(out / "captured.htm"));
    EXPECT_EQ(nav->Navigate(command, 0, 0, "", "", ""), 0);
    EXPECT_TRUE(std::filesystem::exists(out / "captured.htm"));
}

// A hidden load is neither shown nor in the history; a later navigation shows the status page in
// its place until its role says otherwise.
TEST_F(NavigationTest, HiddenLoadRoles)
{
    const std::string shown = At("web.test", "/shown.htm");
    ASSERT_EQ(nav->Navigate(shown, NavCreateFromText, 0, "", "<p>s", ""), 0);
    const std::string url = Serve("/hidden2.htm", "<title>Hidden</title><p>h");
    CHtmlPage* page = nav->ParseAndNavigate(url, NavHiddenLoad, 0, "", "", "");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PollUntilLoaded(*page));
    EXPECT_EQ(page->GetDisplayRole(), CHtmlPage::RoleHiddenLoad);
    std::vector<std::string> history;
    manager.GetHistoryPages(history);
    EXPECT_EQ(std::count(history.begin(), history.end(), url), 0);

    // Navigated to, the status page stands in for it.
    nav->Navigate(url, 0, 0, "", "", "");
    ASSERT_NE(nav->currentPage(), nullptr);
    EXPECT_TRUE(nav->currentPage()->IsStatusPage());
    EXPECT_EQ(nav->GetShownUrl(), url);

    page->SetDisplayRole(CHtmlPage::RoleCached);
    ASSERT_EQ(nav->Navigate(url, 0, 0, "", "", ""), 0);
    EXPECT_EQ(nav->currentPage(), page);
    EXPECT_EQ(nav->GetPageTitle(), "Hidden");
}

// A slow page stays pending beside the shown one; navigating to it again starts nothing new.
TEST_F(NavigationTest, SlowPageIsPending)
{
    ASSERT_EQ(nav->Navigate(At("web.test", "/shown.htm"), NavCreateFromText, 0, "", "<p>s", ""), 0);
    CHtmlPage* shown = nav->currentPage();
    // The server keeps the connection open without answering.
    server.setScript("/slow.htm", { HttpStep::hold() });
    const std::string slow = At("web.test", "/slow.htm");
    ASSERT_EQ(nav->Navigate(slow, 0, 0, "", "", ""), 0);
    CHtmlPage* pending = nav->pendingPage();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(nav->currentPage(), shown);
    EXPECT_EQ(shown->GetDisplayRole(), CHtmlPage::RoleShown);
    EXPECT_EQ(pending->GetDisplayRole(), CHtmlPage::RolePending);
    EXPECT_EQ(nav->GetShownUrl(), slow);
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(20)));
    ASSERT_EQ(nav->Navigate(slow, 0, 0, "", "", ""), 0);
    EXPECT_EQ(nav->pendingPage(), pending);
    EXPECT_EQ(nav->currentPage(), shown);
    manager.PollLoads();
    EXPECT_EQ(Requested(), (std::vector<std::string> { "/slow.htm" }));
}

} // namespace
} // namespace marvik::test

namespace marvik::test {
namespace {

TEST_F(NavigationTest, ShortcutFilesAndRelativeUrls)
{
    const std::string target = File("target.htm", "<title>Target</title><p>t");
    const std::string shortcut = (dir / "fav.url").string();
    ASSERT_TRUE(WriteUrlShortcut(target, shortcut));
    ASSERT_EQ(nav->Navigate(platform::base::fileUrlFromPath(shortcut), 0, 0, "", "", ""), 0);
    ASSERT_EQ(owner.beforeNavigate.size(), 1u);
    EXPECT_EQ(owner.beforeNavigate[0].url, target);

    // Resolved against the page of the handle.
    const std::string base = At("web.test", "/dir/base.htm");
    ASSERT_EQ(nav->Navigate(base, NavCreateFromText, 0, "", "<p>b", ""), 0);
    Serve("/dir/rel.htm", "<p>r");
    nav->ParseAndNavigate("rel.htm", 0, nav->currentPage()->GetHandle(), "", "", "");
    EXPECT_EQ(owner.beforeNavigate.back().url, At("web.test", "/dir/rel.htm"));
}

// Inline text twice under one URL: the second text is shown, the first page goes from the cache
// and is freed.
TEST_F(NavigationTest, InlineTextTwiceUnderOneUrl)
{
    const std::string url = At("web.test", "/same.htm");
    ASSERT_EQ(nav->Navigate(url, NavCreateFromText, 0, "", "<title>One</title><p>1", ""), 0);
    const std::vector<int> posted { 1, 2, 3, 0 };
    EXPECT_EQ(Statuses(), posted);
    CHtmlPage* first = nav->currentPage();
    first->AddRef();
    ASSERT_EQ(nav->Navigate(url, NavCreateFromText, 0, "", "<title>Two</title><p>2", ""), 0);
    EXPECT_EQ(nav->GetPageTitle(), "Two");
    EXPECT_EQ(Statuses(), posted);
    EXPECT_NE(nav->currentPage(), first);
    EXPECT_NE(manager.FindPage(CUrl(url)), first);
    // Nothing but the cache's list of released pages and this test hold it; once this test lets
    // go, the cache frees it.
    EXPECT_EQ(first->GetRefCount(), 2);
    first->ReleaseOnWindowThread();
    EXPECT_TRUE(eventually([&] {
        seam.Take();
        manager.PurgeReleased();
        return manager.GetPendingReleaseCount() == 0;
    }));
}

} // namespace
} // namespace marvik::test

namespace marvik::test {
namespace {

TEST_F(NavigationTest, FragmentScrollsTheCachedPage)
{
    std::string html = "<P>top";
    for (int i = 0; i < 200; ++i)
        html += "<P>line " + std::to_string(i);
    html += "<A NAME=part2>part two</A>";
    for (int i = 0; i < 50; ++i)
        html += "<P>more " + std::to_string(i);
    const std::string url = File("long.htm", html);
    ASSERT_EQ(nav->Navigate(url, 0, 0, "", "", ""), 0);
    // The status page stands in until the file has content.
    ASSERT_TRUE(eventually([&] {
        SwitchPages();
        return nav->currentPage() && !nav->currentPage()->IsStatusPage();
    }));
    CHtmlPage* page = nav->currentPage();
    page->SetRect({ 0, 0, 400, 300 });
    ASSERT_TRUE(eventually([&] {
        manager.PollLoads();
        page->GetLayout().UpdateIfDirty();
        return page->GetState() == StateDone && !page->GetJob() && page->GetDisplayList();
    }));
    page->GetLayout().UpdateIfDirty();
    EXPECT_EQ(page->GetScrollPosition().y, 0);
    ASSERT_EQ(nav->Navigate(url + "#part2", 0, 0, "", "", ""), 0);
    EXPECT_EQ(nav->currentPage(), page);
    EXPECT_GT(page->GetScrollPosition().y, 0);
}

} // namespace
} // namespace marvik::test

namespace marvik::test {
namespace {

// Pages shown from inline text in real views with real field windows, whose own navigations (links
// and forms the view posts, refreshes, frames) take the control's road.
class NavigationContentTest : public NavigationTest {
protected:
    QtFormWindowFactory fieldWindows;

    void SetUp() override
    {
        NavigationTest::SetUp();
        owner.navigation = nav.get();
        owner.fieldWindows = &fieldWindows;
    }
    void TearDown() override
    {
        owner.navigation = nullptr;
        NavigationTest::TearDown();
        owner.fieldWindows = nullptr;
    }
    // The HTML shown under the path of web.test, laid out at 600 x 400; what it posted taken.
    CHtmlPage* ShowText(const std::string& path, const std::string& html)
    {
        if (nav->Navigate(At("web.test", path), NavCreateFromText, 0, "", html, "") != 0)
            return nullptr;
        CHtmlPage* page = nav->currentPage();
        page->SetRect({ 0, 0, 600, 400 });
        page->GetLayout().UpdateIfDirty();
        seam.Take();
        return page;
    }
    // Follows every link or form request the views posted since the last look, as the control
    // window does; the pages that resulted.
    std::vector<CHtmlPage*> FollowViewRequests()
    {
        std::vector<CHtmlPage*> pages;
        for (const auto& event : seam.Take()) {
            const auto* request = event->payload<ViewRequest>();
            if (request && event->message() == WM_VIEW_REQUEST && !request->url.IsEmpty())
                pages.push_back(nav->FollowViewRequest(*request));
        }
        return pages;
    }
    static CPageView& View(CHtmlPage& page) { return *page.GetFrame()->GetView(); }
    // Enter in the field's window, as the window posts it to the view.
    static void Enter(CHtmlPage& page, const std::string& field)
    {
        View(page).OnCommand(static_cast<platform::win::WPARAM>(Field(page, field)->GetControlId()),
            static_cast<platform::win::LPARAM>(-3 & 0xFFFF));
    }
    // A left click on the page's first link.
    static void ClickLink(CHtmlPage& page)
    {
        const platform::base::Rect link = LinkItem(page);
        View(page).OnLButtonDown(platform::base::MK_LBUTTON, link.left + 1, link.top + 1);
    }
};

// The user submits a form from the shown page: BeforeNavigate sees the user's form flags, and a
// POST its URL without the query and the query without its "?" as the text to post.
TEST_F(NavigationContentTest, FormSubmissionsFromTheView)
{
    struct Row {
        const char* method;
        unsigned flags;
        std::string url;
        std::string postText;
        std::string requestLine;
    } rows[] = {
        { "get", 4160, At("web.test", "/get.cgi?q=v+w"), "", "GET /get.cgi?q=v+w HTTP/1.0" },
        { "post", 4161, At("web.test", "/post.cgi"), "q=v+w", "POST /post.cgi HTTP/1.0" },
    };
    Serve("/get.cgi?q=v+w", "<p>found");
    Serve("/post.cgi", "<p>posted");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        CHtmlPage* page = ShowText(std::string("/form-") + row.method + ".htm",
            std::string("<FORM ACTION=") + row.method + ".cgi METHOD=" + row.method
                + "><INPUT NAME=q VALUE=\"v w\"></FORM>");
        ASSERT_NE(page, nullptr);
        owner.beforeNavigate.clear();
        const size_t asked = server.requests().size();
        Enter(*page, "q");
        ASSERT_EQ(FollowViewRequests().size(), 1u);
        ASSERT_EQ(owner.beforeNavigate.size(), 1u);
        EXPECT_EQ(owner.beforeNavigate[0].flags, row.flags);
        EXPECT_EQ(owner.beforeNavigate[0].url, row.url);
        EXPECT_EQ(owner.beforeNavigate[0].postText, row.postText);
        ASSERT_TRUE(server.waitForRequests(asked + 1));
        const std::string sent = server.requests()[asked].bytes;
        EXPECT_EQ(sent.rfind(row.requestLine, 0), 0u) << sent;
        if (!row.postText.empty()) {
            EXPECT_TRUE(sent.ends_with("\r\n\r\n" + row.postText)) << sent;
        }
    }
}

// Who asked for a command URL decides whether a privileged one runs: the control may change the
// listed directory, page content may not, whatever its BASE says.
TEST_F(NavigationContentTest, OnlyTheControlMayRunPrivilegedCommands)
{
    const std::string command = "Quillon://Command/cd [sub]";
    std::filesystem::create_directories(dir / "sub");
    struct Row {
        const char* name;
        std::function<void()> ask;
        bool content;
        bool asked; // the container hears of it: content never loads the control's pages unasked
    } rows[] = {
        { "Navigate", [&] { nav->Navigate(command, 0, 0, "", "", ""); }, false, true },
        { "a link the view posted",
            [&] {
                CHtmlPage* page = ShowText("/link.htm", "<A HREF=\"" + command + "\">back</A>");
                ClickLink(*page);
                FollowViewRequests();
            },
            true, true },
        { "a form the view posted",
            [&] {
                CHtmlPage* page = ShowText(
                    "/cmdform.htm", "<FORM ACTION=\"" + command + "\"><INPUT NAME=q></FORM>");
                Enter(*page, "q");
                FollowViewRequests();
            },
            true, true },
        { "a META refresh",
            [&] {
                CHtmlPage* page = ShowText("/refresh.htm",
                    "<META HTTP-EQUIV=Refresh CONTENT=\"0; URL=" + command + "\"><P>soon");
                page->StartRefreshTimer();
                page->CheckMetaRefresh();
            },
            true, false },
        { "a cached frameset's FRAME SRC",
            [&] {
                const std::string url = At("web.test", "/cmdset.htm");
                CHtmlPage* set = nav->ParseAndNavigate(url, NavCreateFromText | NavHiddenLoad, 0,
                    "", "<FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"" + command + "\"></FRAMESET>",
                    "");
                set->RequestFramesAndObjects();
            },
            true, false },
        { "a page whose BASE is internal",
            [&] {
                CHtmlPage* page = ShowText("/based.htm",
                    "<BASE HREF=\"Quillon://Internal/\"><A HREF=\"" + command + "\">back</A>");
                ClickLink(*page);
                FollowViewRequests();
            },
            true, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        manager.SetCurrentDirectory(dir.string());
        owner.beforeNavigate.clear();
        row.ask();
        // Whether the command was asked for, whether or not it ran.
        EXPECT_EQ(std::any_of(owner.beforeNavigate.begin(), owner.beforeNavigate.end(),
                      [](const NavigateRequest& request) {
                          return request.url.find("Command/cd") != std::string::npos;
                      }),
            row.asked);
        EXPECT_EQ(manager.GetCurrentDirectory() != dir.string(), !row.content);
    }
}

// A real refresh: BeforeNavigate sees its flags, never the road's internal bit.
TEST_F(NavigationContentTest, RefreshFlagsBeforeNavigateSees)
{
    CHtmlPage* page = ShowText("/again.htm",
        "<META HTTP-EQUIV=Refresh CONTENT=\"0; URL=" + At("web.test", "/next.htm") + "\"><P>x");
    ASSERT_NE(page, nullptr);
    Serve("/next.htm", "<p>next");
    owner.beforeNavigate.clear();
    page->StartRefreshTimer();
    page->CheckMetaRefresh();
    EXPECT_EQ(SeenFlags(), (std::vector<unsigned> { NavMetaRefresh | NavNoReadFromCache }));
}

// A reload fetches the page's pictures again only when the control says so.
TEST_F(NavigationContentTest, ReloadFetchesPicturesAsTheControlSays)
{
    struct Row {
        bool reloadObjects;
        long fetched;
    } rows[] = { { true, 2 }, { false, 1 } };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reloadObjects);
        owner.reloadObjects = row.reloadObjects;
        const std::string name = "/pics" + std::to_string(n++);
        Serve(name + ".gif", StripedGif(4, 4), "image/gif");
        const std::string url = Serve(name + ".htm", "<P><IMG SRC=\"" + name + ".gif\">");
        // Shown with its picture, then reloaded and shown again as a new page.
        const CHtmlPage* previous = nullptr;
        for (unsigned flags : { 0u, unsigned(NavNoReadFromCache) }) {
            ASSERT_EQ(nav->Navigate(url, flags, 0, "", "", ""), 0);
            ASSERT_TRUE(eventually([&] {
                SwitchPages();
                CHtmlPage* page = nav->currentPage();
                if (!page || page == previous || FullText(page) != url
                    || page->GetState() != StateDone)
                    return false;
                page->SetRect({ 0, 0, 600, 400 });
                page->GetLayout().UpdateIfDirty();
                const std::vector<std::string> objects = page->GetObjectUrls();
                if (objects.empty())
                    return false;
                const CEmbeddedObject* object = manager.GetObjectManager().FindObject(objects[0]);
                return object && object->IsLoadOver() && !object->GetJob();
            }));
            previous = nav->currentPage();
        }
        const std::vector<std::string> asked = Requested();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), name + ".gif"), row.fetched);
        EXPECT_EQ(std::count(asked.begin(), asked.end(), name + ".htm"), 2);
    }
}

// The old focus page's view drops its text selection when another page takes the focus.
TEST_F(NavigationContentTest, OldFocusPageDropsItsSelection)
{
    CHtmlPage* first = ShowText("/first.htm", "<P>some text to select");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(nav->focusOrCurrentPage(), first);
    auto& selection = dynamic_cast<CSelection&>(View(*first).GetSelection());
    ASSERT_TRUE(selection.SetRange(ISelection::Selected, 0, 4));
    // The same focus page again changes nothing.
    nav->SetFocusPage(first);
    EXPECT_EQ(selection.GetState(), ISelection::Selected);
    first->AddRef();
    ASSERT_NE(ShowText("/second.htm", "<P>other"), nullptr);
    EXPECT_EQ(selection.GetState(), ISelection::None);
    first->ReleaseOnWindowThread();
}

// Showing a page takes the keyboard focus from a field's window back to the control window.
TEST_F(NavigationContentTest, FocusInAFieldGoesBackToTheControlWindow)
{
    CHtmlPage* form = ShowText("/fields.htm", "<FORM><INPUT NAME=a></FORM>");
    ASSERT_NE(form, nullptr);
    QWidget* window = owner.GetControlWindow();
    window->activateWindow();
    QWidget* field = Field(*form, "a")->GetWindow()->GetWidget();
    field->setFocus();
    ASSERT_TRUE(eventually([&] {
        QApplication::processEvents();
        return QApplication::focusWidget() == field;
    }));
    ASSERT_NE(ShowText("/plain.htm", "<P>plain"), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), window);
}

// A pending page shown once it has content: PageShowing fires for it once.
TEST_F(NavigationContentTest, PendingPageShownOnceItHasContent)
{
    ASSERT_NE(ShowText("/shown.htm", "<P>s"), nullptr);
    server.setScript("/late.htm",
        { HttpStep::await(),
            HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<P>late"),
            HttpStep::hold() });
    const std::string late = At("web.test", "/late.htm");
    ASSERT_EQ(nav->Navigate(late, 0, 0, "", "", ""), 0);
    CHtmlPage* pending = nav->pendingPage();
    ASSERT_NE(pending, nullptr);
    owner.events.clear();
    server.goOn();
    ASSERT_TRUE(eventually([&] {
        manager.PollLoads();
        return pending->GetBytesLoaded() > 0;
    }));
    EXPECT_TRUE(owner.events.empty());
    // The control's status handling shows it on each tick while it stays pending.
    nav->ShowPage(pending);
    nav->ShowPage(pending);
    EXPECT_EQ(nav->currentPage(), pending);
    EXPECT_EQ(nav->pendingPage(), nullptr);
    EXPECT_EQ(pending->GetDisplayRole(), CHtmlPage::RoleShown);
    EXPECT_EQ(
        std::count(owner.events.begin(), owner.events.end(), "PageShowing " + late + " 0"), 1);
}

} // namespace
} // namespace marvik::test
