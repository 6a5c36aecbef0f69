// What a hostile page or server cannot make the control do, against the scripted server on
// 127.0.0.1 through the test container: open local files or the control's own pages without the
// user's click, fill the cookie jar or share cookies across a public suffix, and learn the internal
// start page as a referer. (An endless body is sent to the built module: EndlessBodyTest.)
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/shell/tests/window/WindowTesting.h"
#include "control/url/CUrl.h"
#include "platform/com/LateBound.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::ControlContainer;
using testsupport::HttpStep;
using testsupport::okResponse;

// The cookies a Cookie header value names, in short: their count, the first and the last.
std::string Summary(const std::optional<std::string>& header)
{
    if (!header)
        return "none";
    const std::string& text = *header;
    const std::size_t count = std::count(text.begin(), text.end(), ';') + 1;
    const std::size_t firstEnd = text.find(';');
    const std::size_t lastStart = text.rfind("; ");
    return std::to_string(count) + ": " + text.substr(0, firstEnd)
        + (count > 1 ? " .. " + text.substr(lastStart + 2) : "");
}

// The value of a header line of the request, or nothing when it has none.
std::optional<std::string> HeaderOf(const std::string& request, const std::string& name)
{
    const std::string key = "\r\n" + name + ": ";
    const std::size_t at = request.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t start = at + key.size();
    return request.substr(start, request.find("\r\n", start) - start);
}

class HostileServerTest : public testsupport::TempDirTest {
protected:
    void TearDown() override
    {
        container.destroy();
        TempDirTest::TearDown();
    }

    // A new control showing the blank page, its cookie file in the test's folder; one made before
    // goes first.
    void Create()
    {
        container.destroy();
        ControlContainer::Setup setup;
        setup.creator = InProcessControl(control);
        setup.savedProperties = { SavedText(u"CookiesDir", dir().string()) };
        ASSERT_EQ(container.create(setup), S_OK) << container.failure();
    }

    // Every request goes to the scripted server, whatever its host, as to a proxy.
    void ProxyAll()
    {
        ASSERT_EQ(container.put(u"ProxyServerHTTP", Variant::textCp1252("127.0.0.1")), S_OK);
        ASSERT_EQ(container.put(u"ProxyPortHTTP", Variant::i4(server.port())), S_OK);
    }

    LONG Navigate(const std::string& url)
    {
        Variant result;
        EXPECT_EQ(
            invokeMethodByName(container.dispatch(), u"Navigate",
                { Variant::textCp1252(url), Variant::i4(0), Variant::i4(0), Variant::textCp1252(""),
                    Variant::textCp1252(""), Variant::textCp1252("") },
                &result),
            S_OK);
        return result.lVal;
    }

    CHtmlPage* Cached(const std::string& url) { return control->pageManager().FindPage(CUrl(url)); }

    // Ticks until the control shows the page of the URL, its load ended; the page.
    CHtmlPage* Shown(const std::string& url)
    {
        CHtmlPage* shown = nullptr;
        ControlContainer::pumpUntil([&] {
            container.tick();
            CHtmlPage* current = control->navigation().currentPage();
            if (!current || current != Cached(url))
                return false;
            shown = current;
            return current->GetState() == StateDone || current->GetState() == StateFailed;
        });
        return shown;
    }

    // Ticks until the page of the URL has ended its load, done or failed, shown or not.
    bool Ended(const std::string& url)
    {
        return ControlContainer::pumpUntil([&] {
            container.tick();
            const CHtmlPage* page = Cached(url);
            return page && (page->GetState() == StateDone || page->GetState() == StateFailed);
        });
    }

    // Navigates to the URL and waits for the request the server receives for it.
    std::string RequestFor(const std::string& url)
    {
        const std::size_t before = server.requests().size();
        Navigate(url);
        if (!server.waitForRequests(before + 1))
            return "(no request)";
        return server.requests()[before].bytes;
    }

    testsupport::ScriptedHttpServer server;
    WindowControl* control = nullptr;
    ControlContainer container;
};

// A refresh or a FRAME of a page from the network reaches neither a local file nor the control's
// own pages and commands; one to another page of the network, and a local file's own, go on.
TEST_F(HostileServerTest, NetworkContentOpensNoLocalFileOrInternalPageUnasked)
{
    enum From { FromNetwork, FromFile };
    enum How { RefreshHeader, MetaRefresh, Frame };
    enum To { ToFile, ToCommand, ToNetwork };
    struct Case {
        const char* what;
        From from;
        How how;
        To to;
        bool reached;
    };
    const Case cases[] = {
        { "Refresh header to a file", FromNetwork, RefreshHeader, ToFile, false },
        { "META refresh to a file", FromNetwork, MetaRefresh, ToFile, false },
        { "META refresh to a command that loads a file", FromNetwork, MetaRefresh, ToCommand,
            false },
        { "FRAME of a file", FromNetwork, Frame, ToFile, false },
        { "Refresh header to the network", FromNetwork, RefreshHeader, ToNetwork, true },
        { "FRAME of the network", FromNetwork, Frame, ToNetwork, true },
        { "a local file's META refresh to a file", FromFile, MetaRefresh, ToFile, true },
        { "a local file's FRAME of a file", FromFile, Frame, ToFile, true },
    };
    Create();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string n = std::to_string(++row);
        const std::string file = FileUrl(
            writeFile("secret" + n + ".htm", "<TITLE>Secret</TITLE>A local file").string());
        const std::string network = server.origin() + "/next" + n + ".htm";
        server.setScript(
            "/next" + n + ".htm", { HttpStep::send(okResponse("text/html", "<P>Next")) });
        const std::string target = c.to == ToNetwork ? network
            : c.to == ToCommand                      ? "Quillon://Command/load?" + file
                                                     : file;
        std::string head;
        std::string body = "<P>A page of its own.";
        if (c.how == RefreshHeader)
            head = "Refresh: 0; url=" + target + "\r\n";
        else if (c.how == MetaRefresh)
            body = "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"0; URL=" + target + "\">" + body;
        else
            body = "<FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"" + target + "\"><FRAME></FRAMESET>";
        std::string start;
        if (c.from == FromNetwork) {
            start = server.origin() + "/page" + n + ".htm";
            server.setScript(
                "/page" + n + ".htm", { HttpStep::send(okResponse("text/html", body, head)) });
        } else {
            start = FileUrl(writeFile("page" + n + ".htm", body).string());
        }

        Navigate(start);
        ASSERT_TRUE(ControlContainer::pumpUntil([&] {
            container.tick();
            return std::find(control->shown.begin(), control->shown.end(), start)
                != control->shown.end();
        }));
        // A due refresh runs at the next tick; frames are asked for by the pass that showed the
        // frameset.
        for (int tick = 0; tick < 3; ++tick) {
            container.tick();
            QCoreApplication::processEvents();
        }
        const std::string reached = c.to == ToNetwork ? network : file;
        EXPECT_EQ(Cached(reached) != nullptr, c.reached);
    }
}

// The user's own click on a network page's link to a local file still opens it.
TEST_F(HostileServerTest, ALinkTheUserClicksOpensALocalFile)
{
    Create();
    const std::string file = FileUrl(writeFile("notes.htm", "<TITLE>Notes</TITLE>Notes").string());
    const std::string page = server.origin() + "/links.htm";
    server.setScript("/links.htm",
        { HttpStep::send(okResponse(
            "text/html", "<FONT SIZE=7><A HREF=\"" + file + "\">WWWWWWWW</A></FONT>")) });
    Navigate(page);
    CHtmlPage* shown = Shown(page);
    ASSERT_NE(shown, nullptr);
    CPageView* view = shown->GetFrame()->GetView();
    const std::optional<QPoint> link = FindLink(container, *view, "notes.htm");
    ASSERT_TRUE(link);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, *link);
    EXPECT_NE(Shown(file), nullptr);
    EXPECT_EQ(container.getText(u"PageTitle"), "Notes");
}

// Cookies the server sets: a head past its bound or cut off sets none, one host keeps its newest
// 50, and no domain may be a public suffix. The next request tells what the jar kept.
TEST_F(HostileServerTest, TheJarKeepsNoCookieAHostileHeadSetsAndBoundsTheRest)
{
    const auto lines = [](int count, const std::string& attributes) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "Set-Cookie: c" + std::to_string(i) + "=1" + attributes + "\r\n";
        return text;
    };
    struct Case {
        const char* what;
        std::string host; // where the cookies come from
        std::string cookies; // the head's Set-Cookie lines
        std::string asked; // the host asked next
        std::string header; // its Cookie header, in short
        bool reset = false; // the connection is reset after the Set-Cookie lines
    };
    const Case cases[] = {
        { "10,000 Set-Cookie lines, a head past its bound", "www.example.com",
            lines(10000, "; path=/"), "www.example.com", "none" },
        { "60 cookies for one host", "www.example.com", lines(60, "; path=/"), "www.example.com",
            "50: c10=1 .. c59=1" },
        { "domain=.co.uk", "shop.example.co.uk", lines(1, "; path=/; domain=.co.uk"),
            "www.example.co.uk", "none" },
        { "domain=.com", "shop.example.co.uk", lines(1, "; path=/; domain=.com"), "www.example.com",
            "none" },
        { "domain=example.co.uk", "shop.example.co.uk", lines(1, "; path=/; domain=example.co.uk"),
            "www.example.co.uk", "1: c0=1" },
        { "a reset after 20 Set-Cookie lines", "www.example.com", lines(20, "; path=/"),
            "www.example.com", "none", true },
    };
    server.setScript("/next.htm", { HttpStep::send(okResponse("text/html", "<P>Next")) });
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Create();
        ProxyAll();
        const std::string target = "/set" + std::to_string(++row) + ".htm";
        testsupport::HttpScript script;
        if (c.reset)
            script = { HttpStep::send("HTTP/1.0 200 OK\r\n" + c.cookies), HttpStep::reset() };
        else
            script = { HttpStep::send(okResponse("text/html", "<P>Set", c.cookies)) };
        server.setScript(target, script);
        RequestFor("http://" + c.host + target);
        ASSERT_TRUE(Ended("http://" + c.host + target));
        EXPECT_EQ(
            Summary(HeaderOf(RequestFor("http://" + c.asked + "/next.htm"), "Cookie")), c.header);
    }
}

// The first navigation goes from the blank start page, which is no referer; from a page of the
// network the next names it.
TEST_F(HostileServerTest, OnlyAPageOfTheNetworkIsNamedAsReferer)
{
    Create();
    server.setScript("/first.htm", { HttpStep::send(okResponse("text/html", "<P>First")) });
    server.setScript("/second.htm", { HttpStep::send(okResponse("text/html", "<P>Second")) });
    const std::string first = server.origin() + "/first.htm";
    EXPECT_EQ(HeaderOf(RequestFor(first), "Referer"), std::nullopt);
    ASSERT_NE(Shown(first), nullptr);
    EXPECT_EQ(HeaderOf(RequestFor("second.htm"), "Referer"), first);
}

} // namespace
} // namespace marvik::testing
