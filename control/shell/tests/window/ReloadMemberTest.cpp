// The Reload member by the state of the page on display: nothing while there is none or while it
// still loads (a picture's page waiting for a free load, a page whose text is still arriving), else
// that page read anew past the cache, the failed page for the status page that stands for it, and
// the pictures only when ReloadIncludesObjects is set. What the control asks for is read from its
// BeforeNavigate requests and the scripted server's log.
#include "control/load/host/NavFlags.h"
#include "control/load/host/NavigateRequest.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/page/CHtmlPage.h"
#include "control/render/tests/ImageFiles.h"
#include "control/shell/tests/window/PageQueryFixture.h"
#include "control/url/CUrl.h"
#include "platform/com/LateBound.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::HttpStep;

// A reload as the control asks for it: past the cache, for the page the cache holds.
constexpr unsigned Reloaded = NavContainerAction | NavNoReadFromCache | NavPresentInCache;

struct ReloadRow {
    const char* name;
    // Brings the page on display into the row's state; unset: Reload runs before the window.
    std::function<void(class ReloadMemberTest&)> prepare;
    // The navigations Reload asks for: the path and the flags.
    std::vector<std::string> navigations;
    // The requests the server has seen for each path once those navigations have loaded.
    std::map<std::string, long> fetched;
};

class ReloadMemberTest : public PageQueryTest, public ::testing::WithParamInterface<ReloadRow> {
public:
    using PageQueryTest::container;
    using PageQueryTest::current;
    using PageQueryTest::Head;
    using PageQueryTest::navigate;
    using PageQueryTest::serve;
    using PageQueryTest::server;
    using PageQueryTest::show;
    using PageQueryTest::tickUntil;

    // The page at the path, served whole.
    std::string Page(const std::string& path, const std::string& body = {})
    {
        return serve(path, "text/html", PageText(path, body));
    }
    // The path answered with the script.
    std::string Scripted(const std::string& path, testsupport::HttpScript script)
    {
        server.setScript(path, std::move(script));
        return server.origin() + path;
    }
    // The page on display is the one of the path, in that load state.
    void ExpectShown(const std::string& path, int state)
    {
        ASSERT_TRUE(tickUntil([&] {
            const CHtmlPage* page = current();
            return page && page->GetUrl().GetKey() == CUrl(server.origin() + path).GetKey()
                && page->GetState() == state;
        })) << path
            << " " << (current() ? current()->GetUrl().GetKey() : "none") << " "
            << (current() ? current()->GetState() : -9);
    }

    long RequestsFor(const std::string& path) const
    {
        long count = 0;
        for (const auto& request : server.requests())
            count += request.target == path ? 1 : 0;
        return count;
    }
    std::map<std::string, long> Fetched(const ReloadRow& row) const
    {
        std::map<std::string, long> seen;
        for (const auto& [path, count] : row.fetched)
            seen[path] = RequestsFor(path);
        return seen;
    }

    // "<path> <flags>" of each navigation asked for, the server's origin left out.
    std::vector<std::string> navigations;
    bool recording = false;
};

std::string Nav(const std::string& path, unsigned flags)
{
    return path + " " + std::to_string(flags);
}

TEST_P(ReloadMemberTest, ReloadActsOnThePageOnDisplayByItsState)
{
    const ReloadRow& row = GetParam();
    const auto record = [this](const NavigateRequest& request) {
        if (!recording)
            return;
        const std::string origin = server.origin();
        const bool local = request.url.compare(0, origin.size(), origin) == 0;
        navigations.push_back(
            Nav(local ? request.url.substr(origin.size()) : request.url, request.flags));
    };
    Variant answer;
    if (!row.prepare) {
        setup.beforeWindow = [&](testsupport::ControlContainer& c) {
            control->onBeforeNavigate = record;
            recording = true;
            EXPECT_EQ(invokeMethodByName(c.dispatch(), u"Reload", {}, &answer), S_OK);
            recording = false;
        };
        create();
    } else {
        create();
        control->onBeforeNavigate = record;
        row.prepare(*this);
        recording = true;
        answer = call(u"Reload", {});
        recording = false;
    }
    EXPECT_EQ(answer.lVal, 0);
    EXPECT_EQ(navigations, row.navigations);
    ASSERT_TRUE(tickUntil([&] { return Fetched(row) == row.fetched; }))
        << ::testing::PrintToString(Fetched(row));
    if (!row.navigations.empty()) {
        ASSERT_TRUE(tickUntil([&] { return container.getNumber(u"LoadStatus") == PageIsLoaded; }));
        EXPECT_EQ(Fetched(row), row.fetched);
    }
}

void ShowPictures(ReloadMemberTest& t, long includeObjects)
{
    t.serve("/pic.gif", "image/gif", test::AnimatedGif(4, 4, { test::GifFrame { 0, 0, 4, 4 } }));
    t.show(t.Page("/pics.htm", "<IMG SRC=\"pic.gif\" WIDTH=4 HEIGHT=4>"));
    ASSERT_TRUE(t.tickUntil([&] { return t.RequestsFor("/pic.gif") == 1; }));
    ASSERT_EQ(t.container.put(u"ReloadIncludesObjects", Number(includeObjects)), S_OK);
}

const ReloadRow Rows[] = {
    { "NoPage", nullptr, {}, {} },
    // The only load allowed at once is taken: the picture's page shows while its load waits.
    { "Connecting",
        [](ReloadMemberTest& t) {
            ASSERT_EQ(t.container.put(u"MaxPageLoads", Number(1)), S_OK);
            t.navigate(t.Scripted("/held.htm", { HttpStep::hold() }));
            ASSERT_TRUE(t.server.waitForRequests(1));
            t.navigate(t.Page("/queued.gif"));
            t.ExpectShown("/queued.gif", StateConnecting);
        },
        {}, { { "/held.htm", 1 }, { "/queued.gif", 0 } } },
    { "ReadingTheResponse",
        [](ReloadMemberTest& t) {
            t.navigate(t.Scripted("/part.htm",
                { HttpStep::send(ReloadMemberTest::Head("text/html", 4000) + "<P>The first part"),
                    HttpStep::hold() }));
            t.ExpectShown("/part.htm", StateLoading);
        },
        {}, { { "/part.htm", 1 } } },
    { "Done", [](ReloadMemberTest& t) { t.show(t.Page("/done.htm")); },
        { Nav("/done.htm", Reloaded) }, { { "/done.htm", 2 } } },
    // The status page stands for the page that failed: that one is asked for again.
    { "StatusPageOfAFailedPage",
        [](ReloadMemberTest& t) {
            ASSERT_EQ(t.container.put(u"StatusDisplay", Number(1)), S_OK);
            t.navigate(t.Scripted("/gone.htm",
                { HttpStep::send("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n"),
                    HttpStep::close() }));
            ASSERT_TRUE(t.tickUntil([&] { return t.current() && t.current()->IsStatusPage(); }));
        },
        { Nav("/gone.htm", Reloaded) }, { { "/gone.htm", 2 } } },
    // The page on display is what Reload reads again, not the newer load.
    { "ANewerLoadUnderWay",
        [](ReloadMemberTest& t) {
            t.show(t.Page("/done.htm"));
            t.navigate(t.Scripted("/newer.htm", { HttpStep::hold() }));
            ASSERT_TRUE(t.server.waitForRequests(2));
        },
        { Nav("/done.htm", Reloaded) }, { { "/done.htm", 2 }, { "/newer.htm", 1 } } },
    { "PicturesKept", [](ReloadMemberTest& t) { ShowPictures(t, 0); },
        { Nav("/pics.htm", Reloaded) }, { { "/pics.htm", 2 }, { "/pic.gif", 1 } } },
    { "PicturesIncluded", [](ReloadMemberTest& t) { ShowPictures(t, 1); },
        { Nav("/pics.htm", Reloaded) }, { { "/pics.htm", 2 }, { "/pic.gif", 2 } } },
};

INSTANTIATE_TEST_SUITE_P(States, ReloadMemberTest, ::testing::ValuesIn(Rows),
    [](const ::testing::TestParamInfo<ReloadRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace marvik::testing
