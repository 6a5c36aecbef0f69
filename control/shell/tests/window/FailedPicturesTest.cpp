// Pictures that fail, as the control in its container meets them from the scripted server: the
// page's load ends, each picture is asked for once (twice with a login), the "failed" picture
// stands in its place and nothing asks again; pictures log in on the page's site; the status page's
// login form, typed into and pressed, logs the page in.
#include "control/load/host/NavFlags.h"
#include "control/load/jobs/CWorkerThread.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/net/SocketGlobals.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CObjectManager.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CPageView.h"
#include "control/shell/tests/window/WindowTesting.h"
#include "platform/win/testing/ManualClock.h"
#include "testsupport/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using platform::com::S_OK;
using platform::com::Variant;
using testsupport::ControlContainer;
using testsupport::HttpScript;
using testsupport::HttpStep;
using testsupport::okResponse;
using testsupport::sentAndClosed;

// A picture of one pixel.
const std::string Gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01"
                      "\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
    43);
// The start of a PNG file: a picture no decoder of the control reads.
const std::string Png(
    "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06"
    "\x00\x00\x00\x1f\x15\xc4\x89",
    33);

const std::string Unauthorized = "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic "
                                 "realm=\"staff\"\r\nContent-Type: text/html\r\n\r\n<P>login";
const std::string Credentials = "Authorization: Basic YW5uOnNlY3JldA=="; // ann:secret

// The answer of a server that takes a moment: a picture asked for again would still be on its way
// when the page is next laid out.
HttpScript Slowly(const std::string& bytes)
{
    return { HttpStep::wait(std::chrono::milliseconds(100)), HttpStep::send(bytes),
        HttpStep::close() };
}

// A page that shows the pictures, one to a line.
std::string PageWith(const std::vector<std::string>& pictures, const std::string& head = {})
{
    std::string html = "<HTML><HEAD>" + head + "</HEAD><BODY><P>The page's text.";
    for (const std::string& picture : pictures)
        html += "<BR><IMG SRC=\"" + picture + "\" ALT=\"picture\">";
    return html + "</BODY></HTML>";
}

class FailedPicturesTest : public ::testing::Test {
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

    std::string Url(const std::string& path) const { return server.origin() + path; }
    CHtmlPage* Current() const { return control->navigation().currentPage(); }
    CObjectManager& Objects() const { return control->pageManager().GetObjectManager(); }
    long LoadStatus() const { return container.getNumber(u"LoadStatus"); }

    // Navigates as the container does and ticks until the page is shown with its text parsed.
    CHtmlPage* Open(const std::string& url)
    {
        control->navigation().Navigate(url, 0, 0, {}, {}, {});
        CHtmlPage* shown = nullptr;
        const bool open = ControlContainer::pumpUntil([&] {
            container.tick();
            shown = Current();
            return shown && !shown->IsStatusPage() && shown->GetUrl().GetKey() == CUrl(url).GetKey()
                && shown->GetState() == StateDone;
        });
        return open ? shown : nullptr;
    }

    // Waits until the load of the picture has ended: the manager's object for it is done or
    // failed and its worker has let go of it.
    bool LoadEnded(const std::string& url) const
    {
        return ControlContainer::pumpUntil([&] {
            const CEmbeddedObject* object = Objects().FindObject(url);
            return object && object->IsLoadOver()
                && (!object->GetJob() || object->GetJob()->HasFinished());
        });
    }

    // Ticks until the control reports the page loaded, at most the given number of ticks; how many
    // it took, or -1.
    int TicksUntilLoaded(int most)
    {
        for (int ticks = 1; ticks <= most; ++ticks) {
            container.tick();
            if (LoadStatus() == PageIsLoaded)
                return ticks;
        }
        return -1;
    }

    int RequestsFor(const std::string& path) const
    {
        int count = 0;
        for (const auto& request : server.requests())
            count += request.target == path ? 1 : 0;
        return count;
    }
    std::vector<std::string> RequestsWith(const std::string& path, const std::string& line) const
    {
        std::vector<std::string> found;
        for (const auto& request : server.requests()) {
            if (request.target == path)
                found.push_back(request.bytes.find(line) == std::string::npos ? "without" : "with");
        }
        return found;
    }
    // Whether a job is fetching the picture now.
    bool Fetching(const std::string& url) const
    {
        const CEmbeddedObject* object = Objects().FindObject(url);
        return object && object->GetJob() != nullptr;
    }
    // What the page draws for the picture: the object itself, or "failed" or "loading".
    std::string Drawn(const std::string& url) const
    {
        const LayoutObject shown = Current()->LookUpObject(url);
        if (shown.object == &Objects().GetFailedPlaceholder())
            return "failed";
        if (shown.object == &Objects().GetLoadingPlaceholder())
            return "loading";
        return shown.object == Objects().FindObject(url) ? "the picture" : "something else";
    }

    testsupport::ScriptedHttpServer server;
    WindowControl* control = nullptr;
    ControlContainer container;
};

// Nothing listens on port 1 of this machine.
const std::string RefusedPicture = "http://127.0.0.1:1/refused.gif";

struct FailureCase {
    const char* name;
    std::string path; // of the picture on the scripted server; empty: RefusedPicture
    HttpScript script;
};

const FailureCase failureCases[] = {
    { "a 404 with a body", "/missing.gif",
        Slowly("HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n<P>No such file.") },
    { "a picture no decoder reads", "/logo.png", Slowly(okResponse("image/png", Png)) },
    { "a refused port", "", {} },
    { "a 401 without credentials", "/locked.gif", Slowly(Unauthorized) },
    { "a body cut before its length", "/cut.gif",
        Slowly("HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\nContent-Length: 500\r\n\r\n"
            + Gif.substr(0, 20)) },
};

TEST_F(FailedPicturesTest, AFailedPictureEndsThePagesLoadAndIsAskedForOnce)
{
    int n = 0;
    for (const FailureCase& c : failureCases) {
        SCOPED_TRACE(c.name);
        const std::string picture = c.path.empty() ? RefusedPicture : Url(c.path);
        if (!c.path.empty())
            server.setScript(c.path, c.script);
        const std::string page = "/page" + std::to_string(n++) + ".htm";
        server.setScript(page, sentAndClosed(okResponse("text/html", PageWith({ picture }))));
        ASSERT_NE(Open(Url(page)), nullptr);
        ASSERT_TRUE(LoadEnded(picture));
        EXPECT_NE(TicksUntilLoaded(3), -1) << "LoadStatus " << LoadStatus();
        for (int tick = 0; tick < 3; ++tick) {
            container.tick();
            EXPECT_FALSE(Fetching(picture)) << "tick " << tick;
        }
        // No credentials are set: nothing is asked twice.
        if (!c.path.empty()) {
            EXPECT_EQ(RequestsFor(c.path), 1);
        }
        EXPECT_EQ(Drawn(picture), "failed");
    }
}

TEST_F(FailedPicturesTest, FailedPicturesBesideGoodOnesAreEachAskedForOnce)
{
    std::vector<std::string> pictures;
    for (const FailureCase& c : failureCases) {
        if (c.path.empty()) {
            pictures.push_back(RefusedPicture);
            continue;
        }
        server.setScript(c.path, c.script);
        pictures.push_back(Url(c.path));
    }
    const std::vector<std::string> good { "/a.gif", "/b.gif", "/c.gif", "/d.gif" };
    for (const std::string& path : good) {
        server.setScript(path, sentAndClosed(okResponse("image/gif", Gif)));
        pictures.push_back(Url(path));
    }
    server.setScript("/eight.htm", sentAndClosed(okResponse("text/html", PageWith(pictures))));
    ASSERT_NE(Open(Url("/eight.htm")), nullptr);
    for (const std::string& picture : pictures)
        ASSERT_TRUE(LoadEnded(picture)) << picture;
    EXPECT_NE(TicksUntilLoaded(3), -1) << "LoadStatus " << LoadStatus();
    for (int tick = 0; tick < 3; ++tick)
        container.tick();
    for (const std::string& path : good) {
        EXPECT_EQ(RequestsFor(path), 1) << path;
        EXPECT_EQ(Drawn(Url(path)), "the picture") << path;
    }
    for (const FailureCase& c : failureCases) {
        if (!c.path.empty()) {
            EXPECT_EQ(RequestsFor(c.path), 1) << c.name;
        }
    }
    for (const std::string& picture : pictures)
        EXPECT_FALSE(Fetching(picture)) << picture;
}

// Twenty ticks of the control's timer, ten seconds by its clock: the picture is not asked for
// again, and the page, settled, starts its refresh, which fires once due.
TEST_F(FailedPicturesTest, APageWithAFailedPictureStaysSettled)
{
    platform::win::ManualClock clock;
    server.setScript("/missing.gif", Slowly("HTTP/1.0 404 Not Found\r\n\r\n"));
    // Held back: the refresh's page is still pending when the test looks.
    server.setScript("/next.htm",
        { HttpStep::await(), HttpStep::send(okResponse("text/html", "<TITLE>Next</TITLE>")) });
    server.setScript("/kept.htm",
        sentAndClosed(okResponse("text/html",
            PageWith({ Url("/missing.gif") },
                "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"30; URL=" + Url("/next.htm") + "\">"))));
    ASSERT_NE(Open(Url("/kept.htm")), nullptr);
    ASSERT_TRUE(LoadEnded(Url("/missing.gif")));
    ASSERT_NE(TicksUntilLoaded(3), -1);
    // Settled by a pass that lays the page out with the "failed" picture in place: the refresh is
    // due 30 s from then.
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return Current()->AreObjectsSettled();
    }));
    for (int tick = 0; tick < 20; ++tick) {
        clock.advance(500);
        container.tick();
        ASSERT_FALSE(Fetching(Url("/missing.gif"))) << "tick " << tick;
        ASSERT_EQ(LoadStatus(), PageIsLoaded) << "tick " << tick;
    }
    EXPECT_EQ(RequestsFor("/missing.gif"), 1);
    EXPECT_EQ(control->navigation().pendingPage(), nullptr);
    clock.advance(20000);
    container.tick();
    ASSERT_NE(control->navigation().pendingPage(), nullptr) << "the refresh never started";
    EXPECT_EQ(
        control->navigation().pendingPage()->GetUrl().GetKey(), CUrl(Url("/next.htm")).GetKey());
}

// A folder behind Basic authentication, the credentials set before the navigation: the page and
// then its picture log in, each with one retry.
TEST_F(FailedPicturesTest, APictureLogsInOnThePagesSite)
{
    ASSERT_EQ(container.put(u"AuthenticName", Variant::textCp1252("ann")), S_OK);
    ASSERT_EQ(container.put(u"AuthenticPassword", Variant::textCp1252("secret")), S_OK);
    server.setScripts("/staff/page.htm",
        { sentAndClosed(Unauthorized),
            sentAndClosed(okResponse("text/html", PageWith({ "pic.gif" }))) });
    server.setScripts("/staff/pic.gif",
        { sentAndClosed(Unauthorized), sentAndClosed(okResponse("image/gif", Gif)) });
    ASSERT_NE(Open(Url("/staff/page.htm")), nullptr);
    ASSERT_TRUE(LoadEnded(Url("/staff/pic.gif")));
    EXPECT_NE(TicksUntilLoaded(3), -1);
    EXPECT_EQ(RequestsWith("/staff/page.htm", Credentials),
        (std::vector<std::string> { "without", "with" }));
    EXPECT_EQ(RequestsWith("/staff/pic.gif", Credentials),
        (std::vector<std::string> { "without", "with" }));
    EXPECT_EQ(Drawn(Url("/staff/pic.gif")), "the picture");
}

// The status page of a 401, whose body arrives in two parts: shown once the body is in, with the
// login form; the name and password typed into its own fields, its button pressed.
TEST_F(FailedPicturesTest, TheLoginFormOfTheStatusPageLogsThePageIn)
{
    const std::size_t part = Unauthorized.size() - 3;
    const HttpScript slowly { HttpStep::send(Unauthorized.substr(0, part)),
        HttpStep::wait(std::chrono::milliseconds(300)), HttpStep::send(Unauthorized.substr(part)),
        HttpStep::close() };
    server.setScripts("/staff/page.htm",
        { slowly, sentAndClosed(Unauthorized),
            sentAndClosed(okResponse("text/html", "<TITLE>Inside</TITLE><P>in")) });
    control->navigation().Navigate(Url("/staff/page.htm"), 0, 0, {}, {}, {});
    CPageView* view = nullptr;
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        CHtmlPage* shown = Current();
        view = shown && shown->IsStatusPage() && shown->GetFrame() ? shown->GetFrame()->GetView()
                                                                   : nullptr;
        return view && view->findChildren<QLineEdit*>().size() == 2;
    }));
    EXPECT_EQ(container.getText(u"PageTitle"), "Page Status");
    QApplication::setActiveWindow(&container.widget());
    const auto fields = view->findChildren<QLineEdit*>();
    QTest::keyClicks(fields[0], "ann");
    QTest::keyClicks(fields[1], "secret");
    QAbstractButton* login = nullptr;
    for (QAbstractButton* button : view->findChildren<QAbstractButton*>()) {
        if (button->text().contains("Submit Name/Password"))
            login = button;
    }
    ASSERT_NE(login, nullptr);
    QTest::mouseClick(login, Qt::LeftButton);
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return container.getText(u"PageTitle") == "Inside";
    }));
    EXPECT_EQ(container.getText(u"AuthenticName"), "ann");
    EXPECT_EQ(container.getText(u"AuthenticPassword"), "secret");
    EXPECT_EQ(container.getText(u"PageURL"), Url("/staff/page.htm"));
    EXPECT_EQ(RequestsWith("/staff/page.htm", Credentials),
        (std::vector<std::string> { "without", "without", "with" }));
}

// A 401 whose first part had come when the navigation looked at it (it was loaded in advance)
// waits for the rest as one that arrives later does: the status page comes once the body is in,
// with the login form.
TEST_F(FailedPicturesTest, A401PartlyInWhenTheNavigationLooksWaitsForItsEnd)
{
    const std::size_t part = Unauthorized.size() - 3;
    server.setScript("/staff/early.htm",
        { HttpStep::send(Unauthorized.substr(0, part)), HttpStep::await(),
            HttpStep::send(Unauthorized.substr(part)), HttpStep::close() });
    const std::string url = Url("/staff/early.htm");
    control->navigation().Navigate(url, NavDontMakeCurrent, 0, {}, {}, {});
    CHtmlPage* early = control->pageManager().FindPage(CUrl(url));
    ASSERT_NE(early, nullptr);
    ASSERT_TRUE(ControlContainer::pumpUntil([&] { return early->GetBytesLoaded() > 0; }));

    control->navigation().Navigate(url, 0, 0, {}, {}, {});
    EXPECT_EQ(control->navigation().pendingPage(), early);
    container.tick();
    EXPECT_FALSE(Current()->IsStatusPage());
    server.goOn();
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        CHtmlPage* shown = Current();
        CPageView* view = shown && shown->IsStatusPage() && shown->GetFrame()
            ? shown->GetFrame()->GetView()
            : nullptr;
        return view && view->findChildren<QLineEdit*>().size() == 2;
    }));
    EXPECT_EQ(LoadStatus(), PageLoadFailed);
}

// A server that takes the picture's request and never answers: the receive time-out ends the
// picture's load, once.
TEST_F(FailedPicturesTest, APictureWhoseServerNeverAnswersEndsAtTheTimeOut)
{
    // The time-out is the process's: the next test gets it back as it was.
    struct Restore {
        int seconds = GetSocketTimeout();
        ~Restore() { SetSocketTimeout(seconds); }
    } restore;
    ASSERT_EQ(container.put(u"SocketTimeout", Variant::i4(2)), S_OK);
    server.setScript("/silent.gif", { HttpStep::hold() });
    server.setScript(
        "/slow.htm", sentAndClosed(okResponse("text/html", PageWith({ Url("/silent.gif") }))));
    ASSERT_NE(Open(Url("/slow.htm")), nullptr);
    EXPECT_TRUE(ControlContainer::pumpUntil(
        [&] {
            container.tick();
            return LoadStatus() == PageIsLoaded;
        },
        std::chrono::seconds(30)));
    for (int tick = 0; tick < 4; ++tick) {
        container.tick();
        EXPECT_FALSE(Fetching(Url("/silent.gif")));
    }
    EXPECT_EQ(RequestsFor("/silent.gif"), 1);
    EXPECT_EQ(Drawn(Url("/silent.gif")), "failed");
}

} // namespace
} // namespace marvik::testing
