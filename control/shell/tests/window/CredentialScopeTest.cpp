// Where the control's credentials go: the container sets them and navigates to a page of one
// scripted server; frames and META refreshes of that page asking 401, from the same site or from a
// second server on another port, get them only from the same site.
#include "control/load/jobs/CWorkerThread.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/tests/window/WindowTesting.h"
#include "testsupport/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using platform::com::S_OK;
using platform::com::Variant;
using testsupport::ControlContainer;
using testsupport::HttpStep;
using testsupport::okResponse;
using testsupport::sentAndClosed;

const std::string Unauthorized = "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic "
                                 "realm=\"staff\"\r\nContent-Type: text/html\r\n\r\n<P>login";
const std::string Credentials = "Authorization: Basic YW5uOnNlY3JldA=="; // ann:secret

struct ScopeCase {
    const char* name;
    // The page the container navigates to, "{target}" standing for the URL asking 401.
    std::string page;
    bool sameSite; // the URL asking 401 is on the page's server, else on the other one
    std::vector<std::string> requests; // those for the URL asking 401: "with" or "without"
};

const ScopeCase scopeCases[] = {
    { "a frame of another port", "<FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"{target}\"></FRAMESET>",
        false, { "without" } },
    { "a META refresh to another port",
        "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"0; URL={target}\"><P>Moving on.", false,
        { "without" } },
    { "a frame of the same site", "<FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"{target}\"></FRAMESET>",
        true, { "without", "with" } },
    { "a META refresh to the same site",
        "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"0; URL={target}\"><P>Moving on.", true,
        { "without", "with" } },
};

class CredentialScopeTest : public ::testing::TestWithParam<ScopeCase> {
protected:
    void SetUp() override
    {
        ControlContainer::Setup setup;
        setup.creator = InProcessControl(control);
        ASSERT_EQ(container.create(setup), S_OK) << container.failure();
        ASSERT_EQ(container.put(u"AuthenticName", Variant::textCp1252("ann")), S_OK);
        ASSERT_EQ(container.put(u"AuthenticPassword", Variant::textCp1252("secret")), S_OK);
    }
    void TearDown() override
    {
        container.destroy();
        server.stop();
        other.stop();
    }

    // Ticks until the page loaded from the URL has finished its load.
    bool LoadOver(const std::string& url)
    {
        return ControlContainer::pumpUntil([&] {
            container.tick();
            const CHtmlPage* page = control->pageManager().FindPage(CUrl(url));
            const int state = page ? page->GetState() : StateConnecting;
            return (state == StateDone || state == StateFailed)
                && (!page->GetJob() || page->GetJob()->HasFinished());
        });
    }

    static std::vector<std::string> RequestsWith(
        const testsupport::ScriptedHttpServer& at, const std::string& path)
    {
        std::vector<std::string> found;
        for (const auto& request : at.requests()) {
            if (request.target == path)
                found.push_back(
                    request.bytes.find(Credentials) == std::string::npos ? "without" : "with");
        }
        return found;
    }

    testsupport::ScriptedHttpServer server;
    testsupport::ScriptedHttpServer other;
    WindowControl* control = nullptr;
    ControlContainer container;
};

TEST_P(CredentialScopeTest, OnlyTheSiteTheCredentialsWereGivenForGetsThem)
{
    const ScopeCase& c = GetParam();
    testsupport::ScriptedHttpServer& asking = c.sameSite ? server : other;
    const std::string target = asking.origin() + "/locked.htm";
    asking.setScripts("/locked.htm",
        { sentAndClosed(Unauthorized), sentAndClosed(okResponse("text/html", "<P>inside")) });
    std::string page = c.page;
    page.replace(page.find("{target}"), 8, target);
    server.setScript("/start.htm", sentAndClosed(okResponse("text/html", page)));

    control->navigation().Navigate(server.origin() + "/start.htm", 0, 0, {}, {}, {});
    ASSERT_TRUE(LoadOver(target));
    EXPECT_EQ(RequestsWith(asking, "/locked.htm"), c.requests);
    EXPECT_EQ(RequestsWith(server, "/start.htm"), std::vector<std::string> { "without" });
}

INSTANTIATE_TEST_SUITE_P(Rows, CredentialScopeTest, ::testing::ValuesIn(scopeCases),
    [](const ::testing::TestParamInfo<ScopeCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

} // namespace
} // namespace marvik::testing
