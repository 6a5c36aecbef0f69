// The tick's page switch, case by case: what a load waiting to be shown becomes once the scripted
// server has answered, and what the server saw of a request opened again.
#include "control/load/host/NavFlags.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/tests/window/WindowTesting.h"
#include "control/url/CUrl.h"
#include "platform/win/testing/ManualClock.h"
#include "testsupport/ScriptedHttpServer.h"

#include <gtest/gtest.h>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::ControlContainer;
using testsupport::HttpStep;
using testsupport::okResponse;

std::string HtmlPage(const std::string& title)
{
    return okResponse("text/html", "<TITLE>" + title + "</TITLE><P>text");
}

// The answer once the test lets the server go on, so the page is still pending when the
// navigation returns.
testsupport::HttpScript OnceLetGo(std::string bytes)
{
    return { HttpStep::await(), HttpStep::send(std::move(bytes)), HttpStep::close() };
}

class PageSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ControlContainer::Setup setup;
        setup.creator = InProcessControl(control);
        ASSERT_EQ(container.create(setup), S_OK) << container.failure();
        control->shown.clear();
    }

    std::string url(const std::string& path) const { return server.origin() + path; }

    void navigate(const std::string& path, unsigned flags = 0, const std::string& post = {})
    {
        control->navigation().Navigate(url(path), flags, 0, {}, post, {});
    }

    // Ticks until a page has been shown.
    bool tickUntilShown()
    {
        return ControlContainer::pumpUntil([&] {
            container.tick();
            return !control->shown.empty();
        });
    }

    CHtmlPage* current() const { return control->navigation().currentPage(); }

    testsupport::ScriptedHttpServer server;
    WindowControl* control = nullptr;
    ControlContainer container;
};

// A pending page is shown once it has content, by the next tick or by the page-status message
// that reports the content, whichever comes first; once only.
TEST_F(PageSwitchTest, APendingPageWithContentIsShownOnce)
{
    server.setScript("/slow.htm", OnceLetGo(HtmlPage("Slow page")));
    navigate("/slow.htm");
    CHtmlPage* pending = control->navigation().pendingPage();
    ASSERT_NE(pending, nullptr);
    // The shown URL is the new one while the old page stays on display.
    EXPECT_TRUE(control->shown.empty());
    EXPECT_EQ(container.getText(u"PageURL"), url("/slow.htm"));

    server.goOn();
    ASSERT_TRUE(ControlContainer::pumpUntil([&] { return pending->GetState() == StateDone; }));
    container.tick();
    EXPECT_EQ(current(), pending);
    EXPECT_EQ(control->navigation().pendingPage(), nullptr);
    EXPECT_EQ(container.getText(u"PageURL"), url("/slow.htm"));
    EXPECT_EQ(container.getText(u"PageTitle"), "Slow page");
    for (int i = 0; i < 3; ++i)
        container.tick();
    EXPECT_EQ(control->shown, std::vector<std::string> { url("/slow.htm") });
}

// A shown page whose META element asks for a refresh after 2 seconds, to /next.htm; the clock
// moves only when the test moves it.
// A page is shown once it has content, which may be before its title has been parsed: the tick
// after the title arrives puts it in the title bar.
TEST_F(PageSwitchTest, APageShownBeforeItsTitleTakesTheTitleLater)
{
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n";
    server.setScript("/late.htm",
        { HttpStep::await(), HttpStep::send(head + "<HTML><P>first words"), HttpStep::await(2),
            HttpStep::send("<TITLE>Late title</TITLE><P>more"), HttpStep::close() });
    navigate("/late.htm");
    CHtmlPage* loading = control->navigation().pendingPage();
    ASSERT_NE(loading, nullptr);
    server.goOn();
    ASSERT_TRUE(tickUntilShown());
    ASSERT_EQ(current(), loading);
    EXPECT_EQ(container.getText(u"PageTitle"), "");

    server.goOn();
    ASSERT_TRUE(ControlContainer::pumpUntil([&] { return loading->GetState() == StateDone; }));
    EXPECT_EQ(loading->GetTitle(), "Late title");
    container.tick();
    EXPECT_EQ(container.getText(u"PageTitle"), "Late title");
}

class MetaRefreshTest : public PageSwitchTest {
protected:
    void SetUp() override
    {
        PageSwitchTest::SetUp();
        // Each page comes once the test saw it pending.
        server.setScript("/refresh.htm",
            { HttpStep::await(),
                HttpStep::send(okResponse("text/html",
                    "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"2; URL=" + url("/next.htm")
                        + "\"><TITLE>Refreshing</TITLE><P>text")),
                HttpStep::close() });
        server.setScript("/next.htm",
            { HttpStep::await(2), HttpStep::send(HtmlPage("Next")), HttpStep::close() });
        navigate("/refresh.htm");
        // Parsed whole; the tick that follows has its title, however it was shown.
        CHtmlPage* loading = control->navigation().pendingPage();
        ASSERT_NE(loading, nullptr);
        server.goOn();
        ASSERT_TRUE(ControlContainer::pumpUntil([&] { return loading->GetState() == StateDone; }));
        ASSERT_TRUE(tickUntilShown());
        ASSERT_TRUE(ControlContainer::pumpUntil([&] {
            container.tick();
            return current() && current()->AreObjectsSettled();
        }));
        ASSERT_EQ(container.getText(u"PageTitle"), "Refreshing");
    }

    bool nextAsked() const
    {
        for (const auto& request : server.requests()) {
            if (request.target == "/next.htm")
                return true;
        }
        return false;
    }

    platform::win::ManualClock clock;
};

TEST_F(MetaRefreshTest, ItFiresFromTheFirstTickOnceDue)
{
    clock.advance(1900);
    container.tick();
    EXPECT_EQ(control->navigation().pendingPage(), nullptr);
    clock.advance(100);
    EXPECT_EQ(control->navigation().pendingPage(), nullptr);
    container.tick();
    CHtmlPage* pending = control->navigation().pendingPage();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->GetUrl().GetUrlString(false, true, true), url("/next.htm"));
    server.goOn();
    ASSERT_TRUE(ControlContainer::pumpUntil([&] { return nextAsked(); }));
    // Once only.
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return current() && current()->GetTitle() == "Next";
    }));
    clock.advance(10000);
    container.tick();
    EXPECT_EQ(control->navigation().pendingPage(), nullptr);
}

TEST_F(MetaRefreshTest, ItWaitsWhileAPageIsPending)
{
    server.setScript("/held.htm", { HttpStep::hold() });
    navigate("/held.htm");
    CHtmlPage* held = control->navigation().pendingPage();
    ASSERT_NE(held, nullptr);
    clock.advance(5000);
    for (int i = 0; i < 3; ++i)
        container.tick();
    EXPECT_EQ(control->navigation().pendingPage(), held);
    EXPECT_FALSE(nextAsked());
}

// The refresh navigates from inside a tick, so its BeforeNavigate runs there: a handler that ticks
// again, as a nested loop across the next timer period does, finds those ticks doing nothing.
TEST_F(MetaRefreshTest, ATickDuringATickDoesNothing)
{
    int nestedTicksRun = -1;
    control->onBeforeNavigate = [&](const NavigateRequest&) {
        const int before = control->GetTicksRun();
        container.tick();
        container.tick();
        nestedTicksRun = control->GetTicksRun() - before;
    };
    clock.advance(2000);
    const int before = control->GetTicksRun();
    container.tick();
    EXPECT_EQ(nestedTicksRun, 0);
    EXPECT_EQ(control->GetTicksRun() - before, 1);
    // The guard is down again once the outer tick has ended.
    container.tick();
    EXPECT_EQ(control->GetTicksRun() - before, 2);
}

// Pages the viewer cannot show as they are: the status page takes their place.
struct StatusCase {
    const char* name;
    testsupport::HttpScript script;
};

void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << c.name;
}

class StatusPageSwitchTest : public PageSwitchTest,
                             public ::testing::WithParamInterface<StatusCase> { };

TEST_P(StatusPageSwitchTest, TheStatusPageIsShown)
{
    ASSERT_EQ(container.put(u"StatusDisplay", Variant::i2(1)), S_OK);
    server.setScript("/page", GetParam().script);
    navigate("/page");
    ASSERT_NE(control->navigation().pendingPage(), nullptr);

    server.goOn();
    ASSERT_TRUE(tickUntilShown());
    EXPECT_EQ(control->shown.front(), "status " + url("/page"));
    ASSERT_NE(current(), nullptr);
    EXPECT_TRUE(current()->IsStatusPage());
    EXPECT_EQ(control->navigation().pendingPage(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusPageSwitchTest,
    ::testing::Values(StatusCase { "FailedLoad", { HttpStep::await(), HttpStep::reset() } },
        StatusCase {
            "UnshownType", OnceLetGo(okResponse("application/zip", "PK\x03\x04 not shown")) }),
    [](const auto& info) { return std::string(info.param.name); });

// The status page in place of a load reports the load's status: when that changes, the next tick
// builds it again.
TEST_F(PageSwitchTest, TheStatusPageIsBuiltAgainWhenTheLoadsStatusChanges)
{
    const std::string body(4000, 'z');
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: application/zip\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\n\r\n";
    server.setScript("/archive.zip",
        { HttpStep::send(head + body.substr(0, 100)), HttpStep::await(),
            HttpStep::send(body.substr(100)), HttpStep::close() });
    navigate("/archive.zip");
    CHtmlPage* load = control->pageManager().GetTopPage();
    ASSERT_NE(load, nullptr);

    ASSERT_TRUE(tickUntilShown());
    EXPECT_TRUE(current()->IsStatusPage());
    const int statusThen = current()->GetLoadStatus();
    EXPECT_NE(statusThen, PageIsLoaded);

    server.goOn();
    EXPECT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return control->shown.size() >= 2;
    }));
    ASSERT_EQ(control->shown.size(), 2U);
    EXPECT_EQ(control->shown[1], "status " + url("/archive.zip"));
    EXPECT_TRUE(current()->IsStatusPage());
    EXPECT_EQ(current()->GetLoadStatus(), load->GetLoadStatus());
    for (int i = 0; i < 3; ++i)
        container.tick();
    EXPECT_EQ(control->shown.size(), 2U);
}

TEST_F(PageSwitchTest, AHiddenLoadIsLeftAlone)
{
    server.setScript("/hidden.htm", OnceLetGo(HtmlPage("Hidden")));
    CHtmlPage* before = current();
    navigate("/hidden.htm", NavHiddenLoad);

    server.goOn();
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        CHtmlPage* load = control->pageManager().GetTopPage();
        return load && load->GetDisplayRole() == CHtmlPage::RoleHiddenLoad
            && load->GetState() == StateDone;
    }));
    for (int i = 0; i < 3; ++i)
        container.tick();
    EXPECT_EQ(current(), before);
    EXPECT_TRUE(control->shown.empty());
}

// A waiting page is opened again once it has content: the request it makes is the one the page
// was loaded under, so the cache answers and the server sees no second POST.
TEST_F(PageSwitchTest, APendingPostIsOpenedAgainWithItsTextCut)
{
    const int kept = CUrl::GetMaxPostTextInKey();
    CUrl::SetMaxPostTextInKey(8);
    server.setScript("/post.htm", OnceLetGo(HtmlPage("Posted")));
    const std::string text = "answer=0123456789abcdef";
    navigate("/post.htm", NavPost, text);
    CHtmlPage* pending = control->navigation().pendingPage();
    ASSERT_NE(pending, nullptr);

    server.goOn();
    const bool shown = tickUntilShown();
    CUrl::SetMaxPostTextInKey(kept);
    ASSERT_TRUE(shown);
    EXPECT_EQ(current(), pending);
    for (int i = 0; i < 3; ++i)
        container.tick();
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].bytes.rfind("POST ", 0), 0U);
    EXPECT_NE(requests[0].bytes.find(text), std::string::npos);
    EXPECT_EQ(control->shown.size(), 1U);
}

TEST_F(PageSwitchTest, APendingHeadIsOpenedAgainAsGet)
{
    server.setScripts("/head.htm",
        { OnceLetGo(okResponse("text/html", "")),
            { HttpStep::send(HtmlPage("Got")), HttpStep::close() } });
    navigate("/head.htm", NavHead);
    ASSERT_NE(control->navigation().pendingPage(), nullptr);

    server.goOn();
    ASSERT_TRUE(tickUntilShown());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].bytes.rfind("HEAD ", 0), 0U);
    EXPECT_EQ(requests[1].bytes.rfind("GET ", 0), 0U);
    EXPECT_EQ(control->shown, std::vector<std::string> { url("/head.htm") });
    EXPECT_FALSE(current()->IsStatusPage());
}

} // namespace
} // namespace marvik::testing
