// The control window's life through the test container: creation and the first page, the shared
// state of two controls, the tick guard, and the teardown's wait for a load still running.
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/net/CCookieJar.h"
#include "control/load/page/CHistoryList.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CPageView.h"
#include "control/shell/ControlProcess.h"
#include "control/shell/QuillonEvents.h"
#include "control/shell/tests/window/WindowTesting.h"
#include "platform/com/IFont.h"
#include "platform/com/StdFont.h"
#include "platform/win/Mailbox.h"
#include "platform/win/Window.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <fstream>
#include <sstream>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::ControlContainer;
using testsupport::HttpStep;

constexpr std::string_view BlankUrl = "Quillon://Internal/315";

// Binary mode keeps the bytes as they lie on disk, so two results can be compared byte for byte. A
// path that cannot be opened gives an empty string rather than an error.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ControlWindowTest : public testsupport::TempDirTest {
protected:
    // The creator writes the new control's address through `made`, so the caller's pointer must
    // outlive the create call and is null until then. It is a plain pointer that holds no
    // reference: use it only while the container, or a reference taken separately, keeps the
    // control alive.
    ControlContainer::Setup SetupWith(
        WindowControl*& made, std::vector<SavedProperty> saved = {}) const
    {
        ControlContainer::Setup setup;
        setup.creator = InProcessControl(made);
        setup.savedProperties = std::move(saved);
        return setup;
    }
};

TEST_F(ControlWindowTest, CreationShowsTheBlankPageFirstAndInTheHistory)
{
    WindowControl* control = nullptr;
    ControlContainer container;
    ASSERT_EQ(container.create(SetupWith(control)), S_OK) << container.failure();

    CHtmlPage* top = control->pageManager().GetTopPage();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetUrl().GetUrlString(false, true, true), BlankUrl);
    // Neither a tick nor a pump has run since create returned, so the blank page must already be
    // the current one here and not a pending one.
    EXPECT_EQ(control->navigation().currentPage(), top);
    EXPECT_EQ(top->GetDisplayRole(), CHtmlPage::RoleShown);
    const CHistoryList& history = control->pageManager().GetHistory();
    ASSERT_GE(history.GetCount(), 1);
    // Entry 0 is the oldest entry. The count above is only bounded from below, so this check does
    // not depend on what else creation may record.
    EXPECT_EQ(history.GetEntry(0)->url, BlankUrl);
    EXPECT_EQ(history.GetEntry(0)->title, "Quillon HTML Reader");
    EXPECT_EQ(container.getText(u"PageURL"), BlankUrl);

    QWidget* window = container.controlWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &container.widget());
    EXPECT_EQ(window->geometry(), container.widget().rect());
    EXPECT_TRUE(window->acceptDrops());
    // Compares addresses: the control must hand out the very mailbox its window owns, not a second
    // one. The cast is valid only as long as the control's widget is a platform::win::Window.
    EXPECT_EQ(
        control->GetMailbox().get(), static_cast<platform::win::Window*>(window)->mailbox().get());
    EXPECT_EQ(ControlProcess::WindowCount(), 1);
    EXPECT_TRUE(ControlProcess::HoldsTables());

    // One window per control.
    ComPtr<IQtInPlaceObject> inPlace;
    // The in-place interface is asked for through the control's IDispatch, which lets the test
    // make the same call a container makes to create the window.
    ASSERT_EQ(container.dispatch()->QueryInterface(IQtInPlaceObject::iid, inPlace.putVoid()), S_OK);
    EXPECT_EQ(inPlace->CreateInPlaceWindow(&container.widget(), { 0, 0, 10, 10 }), E_UNEXPECTED);

    // The page's view follows the container's client area, inside the default frame: a 2-pixel
    // bevel, the title bar (28) and the status bar (20), each with its 5-pixel groove.
    container.resize(300, 200);
    EXPECT_EQ(window->geometry(), QRect(0, 0, 300, 200));
    ASSERT_NE(top->GetFrame(), nullptr);
    ASSERT_NE(top->GetFrame()->GetView(), nullptr);
    // Across: 300 less a 2-pixel bevel on both sides leaves 296, starting at 2. Down: bevel 2,
    // title bar 28 and groove 5 put the top at 35; groove 5, status bar 20 and bevel 2 take 27
    // from the bottom, so 200 - 35 - 27 = 138.
    EXPECT_EQ(top->GetFrame()->GetView()->geometry(), QRect(2, 35, 296, 138));

    // This was the only window, so its end must also release the shared tables. The test binary
    // relies on that: later tests count windows from zero.
    container.destroy();
    EXPECT_EQ(ControlProcess::WindowCount(), 0);
    EXPECT_FALSE(ControlProcess::HoldsTables());
}

TEST_F(ControlWindowTest, ASavedPageUrlNamingAFileIsNavigatedTo)
{
    const auto file = writeFile("start.htm", "<html><title>Start</title><body>Hello</body></html>");
    WindowControl* control = nullptr;
    ControlContainer container;
    ASSERT_EQ(
        container.create(SetupWith(control, { SavedText(u"PageURL", FileUrl(file.string())) })),
        S_OK)
        << container.failure();

    CHtmlPage* top = control->pageManager().GetTopPage();
    ASSERT_NE(top, nullptr);
    // The page is already on top when create returns, though its load may still be under way; only
    // the pump below waits for the content.
    EXPECT_EQ(top->GetUrl().path, file.string());
    // Pumping delivers what the load posts and the tick lets the control act on it, so both are
    // needed in one loop. The top page is looked up afresh on each pass instead of keeping a
    // pointer that a page change could make stale.
    EXPECT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        CHtmlPage* page = control->pageManager().GetTopPage();
        return page && page->GetState() == StateDone;
    }));
    // The blank page keeps the first place in the history even though a saved URL was opened at
    // creation.
    EXPECT_EQ(control->pageManager().GetHistory().GetEntry(0)->url, BlankUrl);
    EXPECT_EQ(container.getText(u"PageURL"), FileUrl(file.string()));
}

// A container may navigate while the control is not active yet: the window then shows that page,
// not the start page.
TEST_F(ControlWindowTest, ANavigateToAFileBeforeTheWindowExistsIsWhatTheWindowShows)
{
    const auto file = writeFile("early.htm", "<html><body><p>One</p><p>Two</p></body></html>");
    WindowControl* control = nullptr;
    ControlContainer::Setup setup = SetupWith(control);
    // Starts at -1, a count that cannot occur, so the 0 expected later also proves that the hook
    // ran.
    int windowsThen = -1;
    // Runs inside create, when the control object exists but its window does not. `control` is
    // captured by reference because it is still null while this lambda is being built.
    setup.beforeWindow = [&](ControlContainer&) {
        windowsThen = ControlProcess::WindowCount();
        control->navigation().Navigate(FileUrl(file.string()), 0, 0, {}, {}, {});
    };
    ControlContainer container;
    ASSERT_EQ(container.create(setup), S_OK) << container.failure();
    EXPECT_EQ(windowsThen, 0);

    EXPECT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        // The current page can be null until the navigation has produced one, so it is tested
        // before its URL and state are read.
        const CHtmlPage* shown = control->navigation().currentPage();
        return shown && shown->GetUrl().path == file.string() && shown->GetState() == StateDone;
    }));
    EXPECT_EQ(control->navigation().currentPage()->GetDisplayRole(), CHtmlPage::RoleShown);
    EXPECT_EQ(container.getText(u"PageURL"), FileUrl(file.string()));
}

// A container destroyed by a handler of BeforeNavigate goes once the event has returned, while the
// caller of Navigate still holds the control: the navigation ends on a control without a window.
TEST_F(ControlWindowTest, AContainerDestroyedInsideBeforeNavigateTearsDownAfterTheEvent)
{
    const auto file = writeFile("next.htm", "<html><body>Next</body></html>");
    WindowControl* control = nullptr;
    ControlContainer container;
    ControlContainer::Setup setup = SetupWith(control);
    int calls = 0;
    bool liveInEvent = false;
    // Stays false while create runs, so a BeforeNavigate raised during creation cannot destroy the
    // container before the test has begun.
    bool armed = false;
    setup.connectEvents = [&](SinkDispatch& sink) {
        sink.on(DISPID_EV_BEFORENAVIGATE, [&](EventArgs&) {
            if (!armed)
                return;
            ++calls;
            container.destroy();
            // Read right after destroy, still inside the handler: the container must be live, with
            // its window present and counted, because the teardown has to wait until the event
            // returns.
            liveInEvent = container.live() && container.controlWindow()
                && ControlProcess::WindowCount() == 1;
        });
    };
    ASSERT_EQ(container.create(setup), S_OK) << container.failure();
    armed = true;

    // This extra reference keeps the control object alive when the container lets go of it.
    // Without it, Navigate could return into a deleted object and `control` would dangle.
    ComPtr<IDispatch> caller(container.dispatch());
    control->navigation().Navigate(FileUrl(file.string()), 0, 0, {}, {}, {});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(liveInEvent);
    EXPECT_FALSE(container.live());
    EXPECT_EQ(ControlProcess::WindowCount(), 0);
    // The predicate is never true, so this simply runs the event loop for 100 ms. Anything posted
    // before the teardown gets its chance to arrive while the control object still exists; only
    // then is the last reference of the test dropped.
    ControlContainer::pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    caller.reset();
}

TEST_F(ControlWindowTest, TheCookieFileIsLoadedAtCreationAndWrittenAtTheEnd)
{
    // The jar is given its folder with a trailing slash, while the control further down receives
    // the same folder without one. Both must end up at the same file.
    const std::string folder = dir().string() + "/";
    const std::filesystem::path jarPath = dir() / "TSLW.CKI";
    {
        CCookieJar jar;
        jar.Load(folder);
        // The expiry date makes this a persistent cookie, one that is meant to outlast the session
        // and so belongs in the file.
        jar.AddFromHeader(
            "kept=1; expires=Fri, 01 Jan 2038 00:00:00 GMT; path=/", CUrl("http://example.com/"));
        ASSERT_EQ(jar.Save(), 0);
    }
    // Kept to prove later that the control really rewrote the file instead of leaving this one in
    // place.
    const std::string written = ReadFile(jarPath);
    WindowControl* control = nullptr;
    ControlContainer container;
    ASSERT_EQ(
        container.create(SetupWith(control, { SavedText(u"CookiesDir", dir().string()) })), S_OK);
    const std::vector<CHttpCookie> cookies = control->GetCookieJar()->GetCookies();
    ASSERT_EQ(cookies.size(), 1U);
    EXPECT_EQ(cookies[0].nameValue, "kept=1");

    control->GetCookieJar()->AddFromHeader(
        "added=2; expires=Fri, 01 Jan 2038 00:00:00 GMT; path=/", CUrl("http://example.com/"));
    // Destroying the container is the only step here that makes the control save; the test never
    // calls Save on the control's jar.
    container.destroy();

    // What the control wrote is what a jar with the same two cookies writes.
    const std::string saved = ReadFile(jarPath);
    // Without the removal, the jar below would load the two cookies the control saved, and the
    // comparison would partly test the control's output against itself.
    std::filesystem::remove(jarPath);
    {
        CCookieJar jar;
        jar.Load(folder);
        jar.AddFromHeader(
            "kept=1; expires=Fri, 01 Jan 2038 00:00:00 GMT; path=/", CUrl("http://example.com/"));
        jar.AddFromHeader(
            "added=2; expires=Fri, 01 Jan 2038 00:00:00 GMT; path=/", CUrl("http://example.com/"));
        ASSERT_EQ(jar.Save(), 0);
    }
    // Had the control saved nothing, `saved` would equal the earlier file; this tells that failure
    // apart from a difference in format.
    EXPECT_NE(saved, written);
    EXPECT_EQ(saved, ReadFile(jarPath));
}

// Two controls share one set of tables, loaded once and dropped with the last window; the one left
// goes on loading and showing pages.
class TwoControlsTest : public ControlWindowTest, public ::testing::WithParamInterface<bool> { };

TEST_P(TwoControlsTest, TheSurvivorKeepsWorking)
{
    const bool firstGoesFirst = GetParam();
    const auto file = writeFile("page.htm", "<html><body>Page</body></html>");
    // Table loads are counted for the whole process, so the test works with the difference from
    // its own start. If the tables are held already, two new controls add 0 loads; otherwise the
    // first adds 1 and the second adds none.
    const bool heldBefore = ControlProcess::HoldsTables();
    const int loadsBefore = ControlProcess::TableLoads();

    WindowControl* first = nullptr;
    WindowControl* second = nullptr;
    ControlContainer one;
    ControlContainer two;
    ASSERT_EQ(one.create(SetupWith(first)), S_OK);
    ASSERT_EQ(two.create(SetupWith(second)), S_OK);
    EXPECT_EQ(ControlProcess::WindowCount(), 2);
    EXPECT_EQ(ControlProcess::TableLoads() - loadsBefore, heldBefore ? 0 : 1);

    (firstGoesFirst ? one : two).destroy();
    // Taken from the pair after one container has gone. The other control's pointer is stale from
    // here on and must not be used.
    WindowControl* survivor = firstGoesFirst ? second : first;
    ControlContainer& left = firstGoesFirst ? two : one;
    EXPECT_EQ(ControlProcess::WindowCount(), 1);
    EXPECT_TRUE(ControlProcess::HoldsTables());

    survivor->navigation().Navigate(FileUrl(file.string()), 0, 0, {}, {}, {});
    EXPECT_TRUE(ControlContainer::pumpUntil([&] {
        left.tick();
        CHtmlPage* shown = survivor->navigation().currentPage();
        return shown && shown->GetUrl().path == file.string() && shown->GetState() == StateDone;
    }));
    EXPECT_EQ(survivor->navigation().currentPage()->GetDisplayRole(), CHtmlPage::RoleShown);

    left.destroy();
    EXPECT_EQ(ControlProcess::WindowCount(), 0);
    EXPECT_FALSE(ControlProcess::HoldsTables());
    // The same figure as before the destruction: the survivor neither reloaded the tables for its
    // navigation nor lost them early.
    EXPECT_EQ(ControlProcess::TableLoads() - loadsBefore, heldBefore ? 0 : 1);
}

// Bool() runs the test with false and true, so both destruction orders are covered; the lambda
// turns the parameter into a readable test name.
INSTANTIATE_TEST_SUITE_P(DestructionOrder, TwoControlsTest, ::testing::Bool(),
    [](const auto& info) { return info.param ? "FirstCreatedFirst" : "LastCreatedFirst"; });

// The container's property-notify sink hears a change of the control's font under the font's
// dispid, and its refusal keeps a new font out.
TEST_F(ControlWindowTest, TheContainerHearsOfFontChangesAndMayRefuseANewFont)
{
    constexpr DISPID FontDispid = -512;
    WindowControl* control = nullptr;
    ControlContainer container;
    ASSERT_EQ(container.create(SetupWith(control)), S_OK) << container.failure();
    // Fetches the Font property anew on each call, so the checks see what the control holds now
    // and not an earlier object. QueryInterface gives the result a reference of its own, which
    // outlives the Variant. If the value is no font object, the pointer comes back empty.
    auto font = [&] {
        Variant value;
        EXPECT_EQ(container.get(u"Font", value), S_OK);
        ComPtr<IFont> made;
        if (value.vt == VT_DISPATCH && value.pdispVal)
            value.pdispVal->QueryInterface(IFont::iid, made.putVoid());
        return made;
    };
    const ComPtr<IFont> shown = font();
    ASSERT_TRUE(shown);
    ControlContainer::PropertyNotices& notices = container.propertyNotices();
    // A CY counts in ten-thousandths, so 19 points are stored as 190000. The size is changed on
    // the control's own font object, without a put on the control, and the container must hear of
    // it all the same.
    ASSERT_EQ(shown->put_Size(CY { 19 * 10000LL }), S_OK);
    EXPECT_EQ(notices.changed, std::vector<DISPID> { FontDispid });

    FONTDESC desc;
    desc.name = u"Courier New";
    desc.size.int64 = 11 * 10000LL;
    ComPtr<IFontDisp> other;
    ASSERT_EQ(OleCreateFontIndirect(desc, IFontDisp::iid, other.putVoid()), S_OK);
    // From here the sink answers S_FALSE to a request for an edit, which is how a container
    // refuses a property change.
    notices.answerEdit = [](DISPID) { return S_FALSE; };
    EXPECT_EQ(container.put(u"Font", Variant::dispatch(other.get())), S_FALSE);
    // Exactly one request: the refused put asked first, while the earlier change of size in place
    // did not ask.
    EXPECT_EQ(notices.editRequested, std::vector<DISPID> { FontDispid });
    CY size {};
    // The old font with its 19 points must still be there, which shows that the request is made
    // before the new font is taken over.
    ASSERT_EQ(font()->get_Size(&size), S_OK);
    EXPECT_EQ(size.int64, 19 * 10000LL);

    // With no handler set the sink stops refusing, and the same put of the same font object now
    // goes through.
    notices.answerEdit = nullptr;
    EXPECT_EQ(container.put(u"Font", Variant::dispatch(other.get())), S_OK);
    ASSERT_EQ(font()->get_Size(&size), S_OK);
    EXPECT_EQ(size.int64, 11 * 10000LL);
}

// A page that waits to be shown until its content arrives, shown by the tick that finds it.
class TickTest : public ControlWindowTest {
protected:
    testsupport::ScriptedHttpServer server;

    // Builds a complete response in one string. The body comes first because the header has to
    // state its exact length.
    static std::string Page(const std::string& title)
    {
        const std::string body = "<html><title>" + title + "</title><body>text</body></html>";
        return "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
            + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
};

TEST_F(TickTest, APendingPageIsShownByTheTickOnceItHasContent)
{
    // The server holds its answer back until goOn is called. That gives the test a stretch in
    // which the page surely has no content and must stay pending.
    server.setScript(
        "/slow.htm", { HttpStep::await(), HttpStep::send(Page("Slow")), HttpStep::close() });
    WindowControl* control = nullptr;
    ControlContainer container;
    ASSERT_EQ(container.create(SetupWith(control)), S_OK);
    // Forgets the pages shown during creation, so the counts below concern the slow page alone.
    control->shown.clear();

    control->navigation().Navigate(server.origin() + "/slow.htm", 0, 0, {}, {}, {});
    // Kept for comparison after the tick: the same page object must move from pending to current,
    // not be replaced by a new one.
    CHtmlPage* pending = control->navigation().pendingPage();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(
        control->navigation().currentPage()->GetUrl().GetUrlString(false, true, true), BlankUrl);

    server.goOn();
    EXPECT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return !control->shown.empty();
    }));
    ASSERT_EQ(control->shown.size(), 1U);
    EXPECT_EQ(control->shown[0], server.origin() + "/slow.htm");
    EXPECT_EQ(control->navigation().currentPage(), pending);
    EXPECT_EQ(control->navigation().pendingPage(), nullptr);
    // Further ticks find no pending page and must not show the current one a second time.
    for (int i = 0; i < 3; ++i)
        container.tick();
    EXPECT_EQ(control->shown.size(), 1U);
}

} // namespace
} // namespace marvik::testing
