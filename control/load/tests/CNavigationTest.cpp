// The control's navigation part over the real page cache, with frames and views offscreen: the
// results of Navigate, the flags and texts BeforeNavigate sees, the container's veto and rewrite,
// and the current, pending and focus pages with the shown URL and title.
#include "control/load/CNavigation.h"
#include "control/load/CHtmlPage.h"
#include "control/load/tests/PageManagerTesting.h"
#include "platform/base/FileUrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace marvik::test {
namespace {

using testsupport::HttpStep;

// Runs a CNavigation over the base fixture's owner and page manager. Tests read what the container
// was asked from the owner's beforeNavigate log, and answer it through the owner's
// onBeforeNavigate.
class NavigationTest : public PageManagerTest {
protected:
    std::filesystem::path dir;
    // Declared after the fixture's owner, so that it lets go of its pages before the cache goes.
    std::unique_ptr<CNavigation> nav;

    void SetUp() override
    {
        PageManagerTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("navigation-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        nav = std::make_unique<CNavigation>(owner, manager);
    }
    // Undoes SetUp backwards: the navigation goes while the owner and manager it was given still
    // stand, and the files go last.
    void TearDown() override
    {
        nav.reset();
        PageManagerTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::string File(const std::string& name, const std::string& html)
    {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its URL is handed out.
        std::ofstream(dir / name) << html;
        return platform::base::fileUrlFromPath((dir / name).string());
    }
    // The flags of every BeforeNavigate so far, then the log emptied.
    std::vector<unsigned> SeenFlags()
    {
        std::vector<unsigned> flags;
        for (const auto& request : owner.beforeNavigate)
            flags.push_back(request.flags);
        owner.beforeNavigate.clear();
        return flags;
    }
};

TEST_F(NavigationTest, NavigateResults)
{
    const std::string file = File("page.htm", "<title>File</title><p>file");
    // The result is what Navigate returns: 0 for a page that loads, 1 for a request the container
    // cancels or a command URL, 2 for an empty URL. Only the empty URL ends before the container
    // is asked, hence its 0 events.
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
        { "command URL", "Quillon://Command/status", false, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the count below is of this case's events alone.
        owner.beforeNavigate.clear();
        owner.onBeforeNavigate = [&](NavigateRequest& request) { request.cancel = c.cancel; };
        EXPECT_EQ(nav->Navigate(c.url, 0, 0, "", "", ""), c.result);
        EXPECT_EQ(owner.beforeNavigate.size(), c.events);
    }
    // The cancelled navigation asked the server nothing.
    EXPECT_TRUE(Requested().empty());
}

TEST_F(NavigationTest, FlagsBeforeNavigateSees)
{
    const std::string file = File("flags.htm", "<p>flags");
    ASSERT_EQ(nav->Navigate(file, 0, 0, "", "", ""), 0);
    ASSERT_EQ(nav->Navigate(file, 0, 0, "", "", ""), 0);
    // The second load of the same URL adds 16 to the flags: 128 + 16 = 144.
    EXPECT_EQ(SeenFlags(), (std::vector<unsigned> { 128, 144 }));

    const std::string base = At("web.test", "/inline.htm");
    ASSERT_EQ(nav->Navigate(base, NavCreateFromText, 0, "", "<p>one", ""), 0);
    ASSERT_EQ(nav->Navigate(base, NavCreateFromText, 0, "", "<p>two", ""), 0);
    // NavCreateFromText adds 8192 to both values above: 8320 and 8336. The second load gets its 16
    // here too, although its text differs, so the URL alone decides.
    EXPECT_EQ(SeenFlags(), (std::vector<unsigned> { 8320, 8336 }));

    // A refresh's internal bit stays with the road.
    nav->ParseAndNavigate(file, NavMetaRefresh | NavNoReadFromCache | NavTargetAsIs, 0, "", "", "");
    const auto refresh = SeenFlags();
    // Must stop the test on failure, since the lines below index the first element.
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0] & NavTargetAsIs, 0u);
    EXPECT_EQ(refresh[0] & NavMetaRefresh, unsigned(NavMetaRefresh));
}

TEST_F(NavigationTest, PostShowsUrlWithoutQueryAndTextWithoutMark)
{
    const std::string url = Serve("/form.cgi", "<p>posted");
    // The fifth argument carries the data to post here; with NavCreateFromText the same argument
    // carries the page's HTML.
    EXPECT_EQ(nav->Navigate(url, NavPost, 0, "", "a=1&b=2", ""), 0);
    ASSERT_EQ(owner.beforeNavigate.size(), 1u);
    EXPECT_EQ(owner.beforeNavigate[0].url, url);
    EXPECT_EQ(owner.beforeNavigate[0].postText, "a=1&b=2");
    // Navigate adds NavContainerAction to the caller's flags before the container sees them.
    EXPECT_EQ(owner.beforeNavigate[0].flags, unsigned(NavPost | NavContainerAction));
}

TEST_F(NavigationTest, RewrittenRequestIsTheOneSent)
{
    const std::string asked = Serve("/asked.htm", "<p>asked");
    // Both paths are served, so a request for the wrong one would be answered and show up in the
    // server's record.
    const std::string rewritten = Serve("/rewritten.htm", "<p>rewritten");
    owner.onBeforeNavigate = [&](NavigateRequest& request) {
        request.url = rewritten;
        // The header text brings its own line end.
        request.extraHeaders = "X-Test: 1\r\n";
    };
    CHtmlPage* page = nav->ParseAndNavigate(asked, 0, 0, "", "", "");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PollUntilLoaded(*page));
    // Exactly one request: the URL first asked for was not fetched besides the rewritten one.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/rewritten.htm");
    EXPECT_NE(server.requests()[0].bytes.find("X-Test: 1"), std::string::npos);
}

TEST_F(NavigationTest, ShownPageRolesTitleAndVisitedUrls)
{
    EXPECT_EQ(nav->GetPageTitle(), "Quillon HTML Reader");
    EXPECT_EQ(nav->GetShownUrl(), "");
    const std::string first = File("first.htm", "<title>First</title><p>1");
    const std::string second = File("second.htm", "<title>Second</title><p>2");
    ASSERT_EQ(nav->Navigate(first, 0, 0, "", "", ""), 0);
    // Plays the control's timer: each round polls the loads and shows the page once one is
    // pending. It ends when that page is current and its title has been parsed.
    ASSERT_TRUE(eventually([&] {
        manager.PollLoads();
        if (nav->pendingPage())
            nav->ShowPage(nav->pendingPage());
        return nav->currentPage() && nav->currentPage()->GetTitle() == "First";
    }));
    CHtmlPage* firstPage = nav->currentPage();
    // Showing the page that is already current again must leave it current, with its role and
    // title.
    nav->ShowPage(firstPage);
    EXPECT_EQ(nav->GetPageTitle(), "First");
    EXPECT_EQ(firstPage->GetDisplayRole(), CHtmlPage::RoleShown);
    EXPECT_EQ(nav->focusOrCurrentPage(), firstPage);
    EXPECT_TRUE(owner.visited.Contains(first));

    // Inline text shows at once, the file page goes back into the cache.
    ASSERT_EQ(nav->Navigate(At("web.test", "/text.htm"), NavCreateFromText, 0, "",
                  "<title>Text</title><p>t", ""),
        0);
    // No poll comes between Navigate and this check, so the text page must be current by the time
    // Navigate returns.
    EXPECT_EQ(nav->GetPageTitle(), "Text");
    EXPECT_EQ(firstPage->GetDisplayRole(), CHtmlPage::RoleCached);
    (void)second;

    // A null page clears the view: no current page, the control's own title and an empty URL.
    nav->ShowPage(nullptr);
    EXPECT_EQ(nav->currentPage(), nullptr);
    EXPECT_EQ(nav->GetPageTitle(), "Quillon HTML Reader");
    EXPECT_EQ(nav->GetShownUrl(), "");
}

// A hidden load gives the caller its page but leaves the current page alone, here none. The last
// wait shows that such a page still loads to its end.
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
