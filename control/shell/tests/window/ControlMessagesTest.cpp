// The private messages the control window hears from pages, views, field windows and buttons: the
// events and status texts each makes, and the page uses each leaves as they were.
#include "control/shell/ControlMessages.h"
#include "control/load/host/NavFlags.h"
#include "control/load/host/PageMessages.h"
#include "control/load/jobs/CWorkerThread.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/jobs/WorkerEnds.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/page/CHtmlPage.h"
#include "control/render/CPageView.h"
#include "control/render/ViewMessages.h"
#include "control/render/ViewRecords.h"
#include "control/shell/chrome/CToolTipWnd.h"
#include "control/shell/tests/window/ScriptedMenuChooser.h"
#include "control/shell/tests/window/WindowTestFixture.h"
#include "control/url/CUrl.h"
#include "platform/com/WindowHandles.h"
#include "platform/win/Mailbox.h"
#include "platform/win/PrivateEvent.h"
#include "testsupport/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using platform::win::LPARAM;
using platform::win::PrivateEvent;
using platform::win::WPARAM;
using testsupport::ControlContainer;

// The status text set before each message. A case that expects it back says that the message
// writes no status; one that expects "" says that the message cleared it.
constexpr const char* Untouched = "status before";

std::unique_ptr<PrivateEvent> WithPage(unsigned message, WPARAM wParam, CHtmlPage& page)
{
    // This reference is the one the event carries and lets go of once the message has been dealt
    // with, so the page's count ends where it began.
    page.AddRef();
    auto event = std::make_unique<PrivateEvent>(message, wParam);
    event->setReference<CHtmlPage>(&page);
    return event;
}

template <class Record>
std::unique_ptr<PrivateEvent> WithRecord(
    unsigned message, WPARAM wParam, CHtmlPage& page, std::unique_ptr<Record> record)
{
    // Here the record holds the page and the event owns the record, so the page is let go when the
    // record goes.
    record->HoldPage(page);
    return std::make_unique<PrivateEvent>(message, wParam, 0, std::move(record));
}

// The title travels in secondText; when it is empty the status text falls back to the address, as
// the second hover case shows.
std::unique_ptr<HoverInfo> Hover(bool hasLink, std::string url, std::string title)
{
    auto hover = std::make_unique<HoverInfo>();
    hover->hasLink = hasLink;
    hover->linkUrl = std::move(url);
    hover->secondText = std::move(title);
    return hover;
}

// The position is in the view's own coordinates. In shift, 3 is Shift and Ctrl together and 4 is
// Alt.
std::unique_ptr<MouseInfo> Mouse(int x, int y, int shift)
{
    auto info = std::make_unique<MouseInfo>();
    info->x = x;
    info->y = y;
    info->shift = shift;
    return info;
}

// Most checks hand the control window a message made by the functions above, then compare the
// events in the log, the status text and the page's reference count. The helpers below set up the
// harder starting points: a page shown while it still loads, and a load that has ended before the
// window thread has taken notice.
class ControlMessagesTest : public ShownPageTest {
protected:
    // Shows a page of a server of its own as soon as it has content, while it still loads, and
    // then ends it, on display.
    void ShowWhileItLoads()
    {
        testsupport::ScriptedHttpServer server;
        // The head names no length, so the end of the connection is what ends the page; until then
        // hold keeps it open with the content already sent.
        server.setScript("/loading.htm",
            { testsupport::HttpStep::send(
                  "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>Shown while it loads"),
                testsupport::HttpStep::hold() });
        const std::string url = server.origin() + "/loading.htm";
        control->navigation().Navigate(url, 0, 0, {}, {}, {});
        ASSERT_TRUE(ControlContainer::pumpUntil([&] {
            container.tick();
            return Current() && CHtmlPage::UrlText(Current()->GetUrl()) == url;
        }));
        // Proves that the page came on display before its load was over; a finished one would make
        // this the same case as a page shown some time before.
        ASSERT_LE(Current()->GetState(), StateLoading);
        log.clear();
        // The end of the connection ends the page.
        server.stop();
        ASSERT_TRUE(ControlContainer::pumpUntil([&] { return Heard(url, PageIsLoaded); }));
    }
    // Whether the container heard of the status of the page at the URL since the log was cleared.
    bool Heard(const std::string& url, int status) const
    {
        // The match is on the whole text, so URL and status must both agree: a loaded page gives
        // "PageStatusChange", its URL and 0.
        const std::vector<std::string> heard = log.texts("PageStatusChange");
        return std::find(heard.begin(), heard.end(),
                   "PageStatusChange " + url + " " + std::to_string(status))
            != heard.end();
    }
    // Loads the URL in advance and waits, pumping nothing, until its worker has ended: the end's
    // message stays queued and the job with the page.
    void LoadInAdvance(const std::string& url)
    {
        // Read before the navigation starts the worker, so an end that comes before the wait below
        // counts as new and the wait returns at once.
        std::uint64_t ended = WorkerEnds::Count();
        control->navigation().Navigate(url, NavDontMakeCurrent, 0, {}, {}, {});
        CHtmlPage* made = nullptr;
        // The page does not become current, so it is found by its URL among the page manager's
        // entries.
        for (const auto& [key, cached] : control->pageManager().GetEntries()) {
            if (CHtmlPage::UrlText(cached->GetUrl()) == url)
                made = cached;
        }
        ASSERT_NE(made, nullptr);
        CWorkerThread* job = made->GetJob();
        ASSERT_NE(job, nullptr);
        // The count does not say whose worker ended, so the job itself is asked again after each
        // wake. The count is read before the job is asked, so an end that falls between the two
        // still lies past it.
        while (!job->HasFinished()) {
            ASSERT_TRUE(WorkerEnds::WaitPast(ended, std::chrono::seconds(30)));
            ended = WorkerEnds::Count();
        }
    }
};

TEST_F(ControlMessagesTest, EachMessageMakesItsEventsAndStatusTextAndLeavesThePageUsesAsTheyWere)
{
    ASSERT_EQ(container.put(u"ToolTipStyle", platform::com::Variant::i2(0)), platform::com::S_OK);
    // The view sits inside the control window where bars would push it.
    View()->move(30, 20);
    const std::string url = CHtmlPage::UrlText(page->GetUrl());
    const std::string handle = std::to_string(page->GetHandle());

    struct Case {
        const char* what;
        std::function<std::unique_ptr<PrivateEvent>()> make;
        std::vector<std::string> events;
        std::string status;
    };
    // The pointer cases show the step from view to control coordinates: a press at 5,7 in a view
    // moved to 30,20 is reported at 35,27, behind the button 2 and the shift value 3. Hovering off
    // a link gives an empty address, hence the two spaces before the 0.
    const Case cases[] = {
        { "hover onto a link with a title",
            [&] {
                return WithRecord(WM_VIEW_HOVER, 0, *page,
                    Hover(true, "http://example.com/a.htm", "Chapter one"));
            },
            { "HyperlinkTransition http://example.com/a.htm 1" }, "Link to Chapter one" },
        { "hover onto a link without a title",
            [&] {
                return WithRecord(
                    WM_VIEW_HOVER, 0, *page, Hover(true, "http://example.com/b.htm", ""));
            },
            { "HyperlinkTransition http://example.com/b.htm 1" },
            "Link to http://example.com/b.htm" },
        { "hover off the link",
            [&] { return WithRecord(WM_VIEW_HOVER, 0, *page, Hover(false, "", "")); },
            { "HyperlinkTransition  0" }, "" },
        { "view press, right, Shift and Ctrl",
            [&] { return WithRecord(WM_VIEW_MOUSEDOWN, 2, *page, Mouse(5, 7, 3)); },
            { "MouseDown 2 3 35 27" }, Untouched },
        { "view release, middle",
            [&] { return WithRecord(WM_VIEW_MOUSEUP, 4, *page, Mouse(6, 8, 0)); },
            { "MouseUp 4 0 36 28" }, Untouched },
        { "view move, Alt", [&] { return WithRecord(WM_VIEW_MOUSEMOVE, 0, *page, Mouse(0, 0, 4)); },
            { "MouseMove 0 4 30 20" }, Untouched },
        { "status text of a button",
            [&] { return std::make_unique<PrivateEvent>(WM_STATUS_TEXT_BY_ID, 413, 66); }, {},
            "Copy Selection" },
        { "layout progress, part",
            [&] {
                // Progress names its page by handle and holds no reference to it, so the handle
                // has to be looked up on arrival; a handle no page has makes no event.
                return std::make_unique<PrivateEvent>(
                    WM_PAGE_PROGRESS, 50, static_cast<LPARAM>(page->GetHandle()));
            },
            { "LayoutComputed " + page->GetKey() + " " + handle + " 50" }, Untouched },
        { "layout progress, length unknown",
            [&] {
                // The -1 is cast to WPARAM for the trip and must come out as -1 again in the
                // event.
                return std::make_unique<PrivateEvent>(WM_PAGE_PROGRESS, static_cast<WPARAM>(-1),
                    static_cast<LPARAM>(page->GetHandle()));
            },
            { "LayoutComputed " + page->GetKey() + " " + handle + " -1" }, Untouched },
        { "layout progress, done",
            [&] {
                return std::make_unique<PrivateEvent>(
                    WM_PAGE_PROGRESS, 0, static_cast<LPARAM>(page->GetHandle()));
            },
            { "LayoutComputed " + page->GetKey() + " " + handle + " 0" }, Untouched },
        { "layout progress of a handle no page has",
            [&] {
                return std::make_unique<PrivateEvent>(
                    WM_PAGE_PROGRESS, 50, page->GetHandle() + 999);
            },
            {}, Untouched },
        { "page status, loaded", [&] { return WithPage(WM_PAGE_STATUS, PageIsLoaded, *page); },
            { "PageStatusChange " + url + " 0" }, "" },
        { "page status, loading pictures",
            [&] { return WithPage(WM_PAGE_STATUS, LoadingImages, *page); },
            { "PageStatusChange " + url + " 4" }, "" },
        { "page handed back", [&] { return WithPage(WM_FRAME_LOADED, 0, *page); }, {}, Untouched },
        { "activate without a record",
            [&] { return std::make_unique<PrivateEvent>(WM_PAGE_ACTIVATE); }, {}, Untouched },
    };
    for (const Case& c : cases) {
        log.clear();
        control->SetStatusText(Untouched);
        // Counted before the message is made, so that both the reference it takes and the one it
        // gives back fall between the two readings.
        const int uses = page->GetRefCount();
        Deliver(c.make());
        EXPECT_EQ(log.texts(), c.events) << c.what;
        EXPECT_EQ(control->GetStatusText(), c.status) << c.what;
        EXPECT_EQ(page->GetRefCount(), uses) << c.what;
    }
    EXPECT_EQ(control->GetToolTip()->GetText(), "") << "ToolTipStyle 0 shows no tip";
    EXPECT_EQ(control->GetToolTip()->GetRunningTimer(), 0u);
}

TEST_F(ControlMessagesTest, AButtonTipShowsAtItsEdgeWithToolTipsForButtons)
{
    ASSERT_EQ(container.put(u"ToolTipStyle", platform::com::Variant::i2(2)), platform::com::S_OK);
    const CToolTipWnd& tip = *control->GetToolTip();
    // ToolTipStyle 2 leaves buttons without a tip, yet the status text is set; 1 gives both. With
    // 1 the tip has its text at once and its show timer is running.
    Deliver(std::make_unique<PrivateEvent>(WM_STATUS_TEXT_BY_ID, 401, 10));
    EXPECT_EQ(control->GetStatusText(), "Previous Page");
    EXPECT_EQ(tip.GetRunningTimer(), 0u) << "links' tips only";
    EXPECT_EQ(tip.GetText(), "");
    ASSERT_EQ(container.put(u"ToolTipStyle", platform::com::Variant::i2(1)), platform::com::S_OK);
    Deliver(std::make_unique<PrivateEvent>(WM_STATUS_TEXT_BY_ID, 414, 120));
    EXPECT_EQ(control->GetStatusText(), "Find Text In Page");
    EXPECT_EQ(tip.GetText(), "Find Text In Page");
    EXPECT_EQ(tip.GetRunningTimer(), CToolTipWnd::ShowTimer);
}

TEST_F(ControlMessagesTest, ActivateFocusesTheControlWindowAndTheFocusMessageItsField)
{
    QWidget* window = Window();
    // Qt gives keyboard focus to widgets of the active window, so the hasFocus checks need the
    // container's window to be active first.
    QApplication::setActiveWindow(&container.widget());
    auto* field = new QLineEdit(View());
    field->show();
    field->setFocus();
    // Without a record the message carries no request to follow and just moves the focus from the
    // field to the control window.
    Deliver(std::make_unique<PrivateEvent>(WM_PAGE_ACTIVATE));
    EXPECT_TRUE(window->hasFocus());

    Deliver(std::make_unique<PrivateEvent>(
        WM_FOCUS_CHILD, static_cast<WPARAM>(platform::com::windowHandle(field))));
    EXPECT_TRUE(field->hasFocus());

    // A field gone before its message arrives is skipped.
    window->setFocus();
    auto* gone = new QLineEdit(View());
    const auto goneHandle = platform::com::windowHandle(gone);
    // The handle is read while the field lives, and the message is posted, not delivered, so that
    // the field is gone by the time it runs. The window was given the focus first, so a focus that
    // moved would show.
    control->GetMailbox()->post(WM_FOCUS_CHILD, static_cast<WPARAM>(goneHandle));
    delete gone;
    RunPosted();
    EXPECT_TRUE(window->hasFocus());
}

// What is posted while the control closes, or stays queued when its window has gone, lets go of
// its page all the same.
TEST_F(ControlMessagesTest, MessagesLeftWhenTheControlClosesLetGoOfTheirPages)
{
    // Keeps the page alive past the control, so that its count can be read at the end; the
    // expected 1 is this reference.
    page->AddRef();
    const auto mailbox = control->GetMailbox();
    mailbox->post(WithRecord(WM_VIEW_HOVER, 0, *page, Hover(true, "http://example.com/", "")));
    mailbox->post(WithPage(WM_PAGE_STATUS, PageIsLoaded, *page));
    mailbox->post(WithRecord(WM_VIEW_MOUSEDOWN, 1, *page, Mouse(1, 1, 0)));
    container.destroy();
    // Posted once the window has gone.
    mailbox->post(WithPage(WM_FRAME_LOADED, 0, *page));
    RunPosted();
    EXPECT_TRUE(log.texts("HyperlinkTransition").empty());
    EXPECT_EQ(page->GetRefCount(), 1);
    page->Release();
}

std::unique_ptr<ViewRequest> Request(bool mouseDown, const std::string& url, bool form)
{
    auto request = std::make_unique<ViewRequest>();
    request->mouseDown = mouseDown;
    request->url.Parse(url);
    if (form)
        request->url.flags |= CUrl::FlagFormSubmit;
    return request;
}

// BeforeNavigate's flags show whether a request was followed; the container cancels each, so the
// page stays for the next case.
TEST_F(ControlMessagesTest, AViewRequestIsFollowedAsHyperlinkOnMouseDownSays)
{
    const std::string next = FileUrl(writeFile("next.txt", "The next page.").string());
    log.react
        = [](const testsupport::ControlEventLog::Event& event, platform::com::EventArgs& args) {
              // Argument 6 is the event's cancel flag.
              if (event.name == "BeforeNavigate")
                  args.setBoolean(6, true);
          };
    struct Case {
        const char* what;
        short onMouseDown;
        bool mouseDown;
        bool form;
        WPARAM wParam;
        short menuControl;
        std::vector<std::string> flags;
        std::size_t menus;
    };
    // A link is followed when mouseDown agrees with HyperlinkOnMouseDown: released with 0, pressed
    // with 1. A form is followed in the two mixes where a link is not, and its flags are 4160, 64
    // more than a link's 4096. With wParam 2, the right button, nothing is followed, and
    // MenuControl 1 opens one menu.
    const Case cases[] = {
        { "link released, on release", 0, false, false, 0, 0, { "4096" }, 0 },
        { "link pressed, on release", 0, true, false, 0, 0, {}, 0 },
        { "link pressed, on press", 1, true, false, 0, 0, { "4096" }, 0 },
        { "link released, on press", 1, false, false, 0, 0, {}, 0 },
        { "form by a field's command, on release", 0, true, true, 0, 0, { "4160" }, 0 },
        { "form released, on press", 1, false, true, 0, 0, { "4160" }, 0 },
        { "right click without the menu", 0, true, false, 2, 0, {}, 0 },
        { "right click with the menu", 0, true, false, 2, 1, {}, 1 },
    };
    const auto chooser = std::make_shared<ScriptedMenuChooser>();
    control->SetMenuChooser(chooser);
    for (const Case& c : cases) {
        ASSERT_EQ(container.put(u"HyperlinkOnMouseDown", platform::com::Variant::i4(c.onMouseDown)),
            platform::com::S_OK);
        ASSERT_EQ(container.put(u"MenuControl", platform::com::Variant::i2(c.menuControl)),
            platform::com::S_OK);
        log.clear();
        chooser->shown.clear();
        const int uses = page->GetRefCount();
        Deliver(WithRecord(WM_PAGE_ACTIVATE, c.wParam, *page, Request(c.mouseDown, next, c.form)));
        std::vector<std::string> flags;
        for (const auto& event : log.events()) {
            if (event.name == "BeforeNavigate") {
                flags.push_back(event.args[1]);
                EXPECT_EQ(event.args[0], next) << c.what;
            }
        }
        EXPECT_EQ(flags, c.flags) << c.what;
        EXPECT_EQ(chooser->shown.size(), c.menus) << c.what;
        EXPECT_EQ(Current(), page) << c.what;
        EXPECT_EQ(page->GetRefCount(), uses) << c.what;
    }
}

// With StatusDisplay 0 a page that fails while it waits to be shown leaves its status text, which
// the ticks after keep, and the cache, and the page on display stays: whether the failure comes
// after the navigation, or the load's worker had failed already when the navigation looked at it
// (a load made in advance, its end not yet taken in by the window thread); and whether the page
// on display was shown some time before, at once right before, or while it loaded, done since.
TEST_F(ControlMessagesTest, APendingPageThatFailsLeavesItsStatusTextAndIsDismissed)
{
    ASSERT_EQ(container.put(u"StatusDisplay", platform::com::Variant::i2(0)), platform::com::S_OK);
    // How the page on display came there: with the fixture or an earlier case, made from text just
    // before, or shown in the middle of its load and then ended.
    enum class Shown { Before, AtOnce, WhileLoading };
    const struct {
        const char* what;
        bool failedBefore;
        Shown shown;
    } cases[] = {
        { "fails after", false, Shown::Before },
        { "failed before", true, Shown::Before },
        { "after a page shown at once", false, Shown::AtOnce },
        { "after a page shown while it loaded", false, Shown::WhileLoading },
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name for each case keeps a page or a logged status of an earlier case from
        // matching.
        const std::string missing = FileUrl((dir() / ("missing" + std::to_string(++n))).string());
        if (c.shown == Shown::AtOnce) {
            control->navigation().Navigate(FileUrl((dir() / "inline.htm").string()),
                NavCreateFromText, 0, {}, "<p>Shown at once", {});
        } else if (c.shown == Shown::WhileLoading) {
            // An ASSERT inside the helper returns from the helper alone; the wrapper makes the
            // test stop too.
            ASSERT_NO_FATAL_FAILURE(ShowWhileItLoads());
        }
        CHtmlPage* shown = Current();
        if (c.failedBefore)
            ASSERT_NO_FATAL_FAILURE(LoadInAdvance(missing));
        // Cleared after the setup, so the failure heard below belongs to the navigation that
        // follows.
        log.clear();
        control->navigation().Navigate(missing, 0, 0, {}, {}, {});
        CHtmlPage* failing = control->navigation().pendingPage();
        ASSERT_NE(failing, nullptr);
        // The failing page is dropped from the cache, and its URL and status text are read after
        // that, so the test holds a reference until the case is done.
        failing->AddRef();
        // The tick is skipped once the failure is heard, so the status text is first checked as
        // the failure left it. The two ticks further down then show that ticking does not wipe it.
        ASSERT_TRUE(ControlContainer::pumpUntil([&] {
            const bool failed = Heard(missing, PageLoadFailed);
            if (!failed)
                container.tick();
            return failed;
        }));
        EXPECT_EQ(control->navigation().pendingPage(), nullptr);
        EXPECT_EQ(Current(), shown);
        EXPECT_EQ(control->pageManager().FindPage(failing->GetUrl()), nullptr);
        EXPECT_EQ(control->GetStatusText(), failing->GetStatusText());
        EXPECT_EQ(control->GetStatusText(), "No connection to " + missing);
        container.tick();
        container.tick();
        EXPECT_EQ(control->GetStatusText(), "No connection to " + missing);
        EXPECT_EQ(Current(), shown);
        failing->Release();
    }
}

// An object's status reaches the container with the object's key, and goes no further while
// the control closes; the message lets go of its reference either way.
TEST_F(ControlMessagesTest, AnObjectsStatusIsReportedWithItsKey)
{
    auto* object = new CEmbeddedObject(nullptr);
    const CUrl url("http://example.com/Pictures/Chest.GIF");
    object->SetUrl(url);
    // One reference goes with the message and one stays with the test: the count of 1 below shows
    // that the message let go of its own.
    object->AddRef();
    auto event = std::make_unique<PrivateEvent>(WM_OBJECT_STATUS, LoadingImages);
    event->setReference<CEmbeddedObject>(object);
    Deliver(std::move(event));
    EXPECT_EQ(
        log.texts(), std::vector<std::string> { "ObjectStatusChange " + url.GetKey() + " 4" });
    EXPECT_EQ(object->GetRefCount(), 1);

    log.clear();
    object->AddRef();
    // The message is queued while the control lives but runs after destroy, so its status is not
    // reported; its reference is given back all the same. The lambda is called on the spot,
    // because the reference must be set on the event before post takes it.
    control->GetMailbox()->post([&] {
        auto late = std::make_unique<PrivateEvent>(WM_OBJECT_STATUS, PageIsLoaded);
        late->setReference<CEmbeddedObject>(object);
        return late;
    }());
    container.destroy();
    RunPosted();
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(object->GetRefCount(), 1);
    object->Release();
}

// A handler of an event fired from a posted message may pump a loop of its own: the window's
// ticks run in it, so a page it navigates to is switched to and loaded before it returns.
TEST_F(ControlMessagesTest, TicksRunInALoopPumpedByAnEventOfAPostedMessage)
{
    testsupport::ScriptedHttpServer server;
    const std::string body = "<TITLE>Later</TITLE><P>text";
    server.setScript("/later.htm",
        { testsupport::HttpStep::wait(std::chrono::milliseconds(200)),
            testsupport::HttpStep::send(
                "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                + std::to_string(body.size()) + "\r\n\r\n" + body),
            testsupport::HttpStep::close() });
    const std::string next = server.origin() + "/later.htm";
    // The -1 stays if the handler never gets to its end, and then fails the check below.
    int ticksInside = -1;
    int statusInside = -1;
    bool pumped = false;
    log.react = [&](const testsupport::ControlEventLog::Event& event, platform::com::EventArgs&) {
        // The pumped loop may bring more events to this handler. The flag is set before the loop
        // starts, so a second transition returns at once instead of nesting another loop.
        if (event.name != "HyperlinkTransition" || pumped)
            return;
        pumped = true;
        const int before = control->GetTicksRun();
        control->navigation().Navigate(next, 0, 0, {}, {}, {});
        // Ends when more than one tick has run, another page is on display and that page is
        // loaded. The result is not asserted here: on a timeout the numbers stored below show
        // which part fell short.
        ControlContainer::pumpUntil([&] {
            CHtmlPage* shown = Current();
            return control->GetTicksRun() > before + 1 && shown && shown != page
                && shown->GetLoadStatus() == PageIsLoaded;
        });
        ticksInside = control->GetTicksRun() - before;
        statusInside = Current() ? Current()->GetLoadStatus() : -1;
    };
    // Deliver runs the handler, and with it the whole navigation, before it returns; the checks
    // below read what was stored inside. The last one shows that the page stays on display
    // afterwards.
    Deliver(WithRecord(WM_VIEW_HOVER, 0, *page, Hover(true, next, "")));
    ASSERT_TRUE(pumped);
    EXPECT_GT(ticksInside, 1);
    EXPECT_EQ(statusInside, PageIsLoaded);
    EXPECT_EQ(CHtmlPage::UrlText(Current()->GetUrl()), next);
}

} // namespace
} // namespace marvik::testing
