// Answers a load cannot stand on, from the scripted server: each ends as a failed load, and the
// status page shown in its place says what went wrong.
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/tests/window/WindowTesting.h"
#include "testsupport/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <string>

namespace marvik::testing {
namespace {

using platform::com::S_OK;
using testsupport::ControlContainer;
using testsupport::HttpScript;
using testsupport::HttpStep;

std::string Repeat(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

struct FailureTextCase {
    const char* name;
    HttpScript script; // "{host}" in its bytes stands for the server's host and port
    std::string status; // the status page's status line
};

const FailureTextCase failureTextCases[] = {
    { "a head over its bound",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n"
              + Repeat("X-Filler: " + std::string(8000, 'x') + "\r\n", 10) + "\r\n<P>body"),
            HttpStep::close() },
        "Failed - response header from \"127.0.0.1\" too long." },
    { "a reset in the middle of the head",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nX-Half: "),
            HttpStep::reset() },
        "Failed - response header from \"127.0.0.1\" cut off." },
    { "a head that ends without its blank line",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n"), HttpStep::close() },
        "Failed - response header from \"127.0.0.1\" cut off." },
    { "a body shorter than its length",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 1000\r\n"
                         "\r\n<P>Only the start of the page."),
            HttpStep::close() },
        "Failed - data from \"127.0.0.1\" cut off." },
    { "a body cut short once the page is on display",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 1000\r\n"
                         "\r\n<TITLE>Shown</TITLE><P>The start of the page, shown."),
            HttpStep::wait(std::chrono::milliseconds(300)), HttpStep::close() },
        "Failed - data from \"127.0.0.1\" cut off." },
    { "a body without end",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"),
            HttpStep::sendForever("<P>Again and again.") },
        "Failed - data from \"127.0.0.1\" too long." },
    { "a redirect to https",
        { HttpStep::send("HTTP/1.0 302 Found\r\nLocation: https://{host}/secure.htm\r\n\r\n"),
            HttpStep::close() },
        "Failed - unsupported scheme \"https\"." },
};

class FailureTextTest : public ::testing::TestWithParam<FailureTextCase> {
protected:
    void SetUp() override
    {
        ControlContainer::Setup setup;
        setup.creator = InProcessControl(control);
        ASSERT_EQ(container.create(setup), S_OK) << container.failure();
    }
    void TearDown() override
    {
        container.destroy();
        server.stop();
    }

    // Serves the row's script at /page.htm and navigates there as the container does; the URL.
    std::string Navigate()
    {
        HttpScript script = GetParam().script;
        const std::string host = "127.0.0.1:" + std::to_string(server.port());
        for (HttpStep& step : script) {
            if (const std::size_t at = step.bytes.find("{host}"); at != std::string::npos)
                step.bytes.replace(at, 6, host);
        }
        server.setScript("/page.htm", script);
        const std::string url = server.origin() + "/page.htm";
        control->navigation().Navigate(url, 0, 0, {}, {}, {});
        return url;
    }

    testsupport::ScriptedHttpServer server;
    WindowControl* control = nullptr;
    ControlContainer container;
};

TEST_P(FailureTextTest, TheLoadFailsAndTheStatusPageSaysWhy)
{
    const std::string url = Navigate();
    // A body without end is read up to the size limit, which under AddressSanitizer on a busy
    // machine takes close to the usual ten seconds: the bound is wider.
    ASSERT_TRUE(ControlContainer::pumpUntil(
        [&] {
            container.tick();
            const CHtmlPage* shown = control->navigation().currentPage();
            return shown && shown->IsStatusPage();
        },
        std::chrono::seconds(60)));
    EXPECT_EQ(container.getNumber(u"LoadStatus"), PageLoadFailed);
    EXPECT_EQ(container.getText(u"PageURL"), url);
    const CDocumentStore& shown = control->navigation().currentPage()->GetDocument();
    const std::string text = shown.GetTextRange(0, shown.GetTextLength());
    const std::string& status = GetParam().status;
    EXPECT_NE(text.find("Status: " + status + "\n"), std::string::npos) << text;
    // The status text of the failed page itself, which the status bar shows, says the same.
    const CHtmlPage* failed = control->pageManager().GetTopPage();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->GetStatusText(), status.substr(0, status.size() - 1));
    EXPECT_EQ(server.requests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, FailureTextTest, ::testing::ValuesIn(failureTextCases),
    [](const ::testing::TestParamInfo<FailureTextCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

} // namespace
} // namespace marvik::testing
