// The automation members a container uses to navigate, poll, hide and dismiss pages and clear the
// cache, called late bound through the test container as an automation client calls them.
#include "control/load/host/NavFlags.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CInternalCommands.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/page/CHistoryList.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CPageView.h"
#include "control/render/ViewMessages.h"
#include "control/render/ViewRecords.h"
#include "control/render/tests/ImageFiles.h"
#include "control/shell/IQuillonPro.h"
#include "control/shell/QuillonEvents.h"
#include "control/shell/collections/CQuillonStringCollection.h"
#include "control/shell/tests/window/WindowTesting.h"
#include "control/url/CUrl.h"
#include "platform/com/CursorHandles.h"
#include "platform/com/EventArgs.h"
#include "platform/com/IEnumVARIANT.h"
#include "platform/com/LateBound.h"
#include "platform/win/Cursors.h"
#include "platform/win/Mailbox.h"
#include "platform/win/PrivateEvent.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <set>

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::ControlContainer;

constexpr const char* BlankUrl = "Quillon://Internal/315";

// Members by dispid.
constexpr DISPID SetHiddenFlagId = 52;
constexpr DISPID GetHiddenFlagId = 51;
constexpr DISPID DismissPageId = 53;
constexpr DISPID CachedPagesId = 92;
constexpr DISPID KeepForwardHistoryId = 98;
constexpr DISPID LoadPageId = 60;
constexpr DISPID LoadHeaderId = 79;
constexpr DISPID PostTextId = 80;
constexpr DISPID GetStatusId = 57;
constexpr DISPID GetTitleId = 58;
constexpr DISPID PageObjectHandleId = 121;
constexpr DISPID ProxyExclusionsId = 81;
constexpr DISPID HWndId = -515;
constexpr DISPID CursorHandleId = 132;

Variant text(const std::string& value)
{
    return Variant::textCp1252(value);
}

class AutomationTest : public testsupport::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        setup.creator = InProcessControl(control);
        setup.connectEvents = [this](SinkDispatch& sink) {
            sink.on(DISPID_EV_BEFORENAVIGATE, [this](EventArgs& args) {
                navigations.push_back(args.i4(1));
                if (onNavigation)
                    onNavigation(args);
                if (cancelNavigation)
                    args.setBoolean(6, true);
            });
        };
    }

    // The control with its window; what BeforeNavigate saw of the first page is forgotten.
    void create()
    {
        ASSERT_EQ(container.create(setup), S_OK) << container.failure();
        navigations.clear();
    }

    IDispatch* dispatch() const { return container.dispatch(); }

    LONG navigate(const std::string& url, LONG flags = 0, const std::string& html = {})
    {
        Variant result;
        EXPECT_EQ(
            invokeMethodByName(dispatch(), u"Navigate",
                { text(url), Variant::i4(flags), Variant::i4(0), text(""), text(html), text("") },
                &result),
            S_OK);
        return result.lVal;
    }

    // A method by dispid with its result.
    Variant call(DISPID id, std::vector<Variant> arguments, HRESULT expected = S_OK) const
    {
        Variant result;
        EXPECT_EQ(invokeMethod(dispatch(), id, std::move(arguments), &result), expected);
        return result;
    }

    LONG number(DISPID id, std::vector<Variant> arguments) const
    {
        return call(id, std::move(arguments)).lVal;
    }

    // A page file titled `title`; its URL.
    std::string file(const std::string& name, const std::string& title) const
    {
        return FileUrl(writeFile(name, pageText(title)).string());
    }

    // A page titled `title`, with `body` after its text.
    static std::string pageText(const std::string& title, const std::string& body = {})
    {
        return "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD><BODY><P>Text of " + title + body
            + "</BODY></HTML>";
    }

    CHtmlPage* current() const { return control->navigation().currentPage(); }

    // The title of the top page as the container reads it, and the text of the page on display.
    std::string topTitle() const { return cp1252FromBstr(call(GetTitleId, { text("") }).bstrVal); }
    std::string shownText() const
    {
        const CDocumentStore& document = current()->GetDocument();
        return document.GetTextRange(0, document.GetTextLength());
    }

    // How many pixels of the control's display rectangle, as the container shows it, are the
    // colour.
    int displayPixels(const QColor& colour) const
    {
        const QImage image = container.controlWindow()->grab().toImage();
        const platform::base::Rect display = control->GetFrame().display;
        int count = 0;
        for (int y = display.top; y < display.bottom; ++y) {
            for (int x = display.left; x < display.right; ++x)
                count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
        return count;
    }

    // Ticks until the page of the URL is on display and loaded.
    bool tickUntilShown(const std::string& url)
    {
        return ControlContainer::pumpUntil([&] {
            container.tick();
            const CHtmlPage* page = current();
            return page && page->GetUrl().GetKey() == CUrl(url).GetKey()
                && page->GetState() == StateDone;
        });
    }

    CHtmlPage* cached(const std::string& url) const
    {
        return dynamic_cast<CHtmlPage*>(control->pageManager().GetPageByUrl(url, false));
    }

    std::vector<std::string> cachedPages() const
    {
        Variant list;
        EXPECT_EQ(getProperty(dispatch(), CachedPagesId, list), S_OK);
        return items(list.pdispVal);
    }

    // The strings of a collection through its enumerator; each is passed to visit as it comes.
    static std::vector<std::string> items(
        IDispatch* collection, const std::function<void(const std::string&)>& visit = {})
    {
        std::vector<std::string> out;
        Variant enumerator;
        EXPECT_EQ(getProperty(collection, DISPID_NEWENUM, enumerator), S_OK);
        ComPtr<IEnumVARIANT> items = ComPtr<IUnknown>(enumerator.punkVal).as<IEnumVARIANT>();
        if (!items)
            return out;
        Variant item;
        ULONG fetched = 0;
        while (items->Next(1, item.out(), &fetched) == S_OK && fetched == 1) {
            out.push_back(cp1252FromBstr(item.bstrVal));
            if (visit)
                visit(out.back());
        }
        return out;
    }

    ControlContainer::Setup setup;
    WindowControl* control = nullptr;
    ControlContainer container;
    std::vector<LONG> navigations;
    bool cancelNavigation = false;
    // Runs inside BeforeNavigate, before the cancel above.
    std::function<void(EventArgs&)> onNavigation;
};

TEST_F(AutomationTest, BeforeTheWindowTheControlHasNoPageAndNoHandle)
{
    LONG status = 0;
    LONG window = 1;
    setup.beforeWindow = [&](ControlContainer& c) {
        status = c.getNumber(u"LoadStatus");
        window = c.getNumber(u"hWnd");
    };
    create();
    EXPECT_EQ(status, PageIsNotInCache);
    EXPECT_EQ(window, 0);
    // With the window: its handle, and the blank page loaded.
    OLE_HANDLE handle = 0;
    control->GetWindowHandle(&handle);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(container.getNumber(u"hWnd"), static_cast<long>(handle));
    EXPECT_EQ(container.getNumber(u"LoadStatus"), PageIsLoaded);
    EXPECT_EQ(container.getNumber(u"LoadStatus"), PageIsLoaded);
}

TEST_F(AutomationTest, NavigateLoadsAFileOrBuildsAPageFromText)
{
    create();
    // An empty URL: 2, and not even BeforeNavigate.
    EXPECT_EQ(navigate(""), 2);
    EXPECT_TRUE(navigations.empty());
    EXPECT_EQ(current()->GetUrl().GetKey(), CUrl(BlankUrl).GetKey());

    const std::string page = file("page.htm", "From file");
    EXPECT_EQ(navigate(page), 0);
    ASSERT_TRUE(tickUntilShown(page));
    EXPECT_EQ(container.getNumber(u"LoadStatus"), PageIsLoaded);
    EXPECT_EQ(topTitle(), "From file");
    EXPECT_NE(shownText().find("Text of From file"), std::string::npos) << shownText();

    // From text: built at once, under the URL, which is the base of what it names: the picture
    // beside the file is loaded. BeforeNavigate sees 8320, then 8336 once cached.
    writeFile("pic.gif", test::AnimatedGif(8, 8, { test::GifFrame { 0, 0, 8, 8 } }));
    const std::string picture = FileUrl((dir() / "pic.gif").string());
    const std::string inline_ = FileUrl((dir() / "temp.html").string());
    EXPECT_EQ(navigate(inline_, 8192, pageText("First", "<IMG SRC=\"pic.gif\">")), 0);
    CHtmlPage* first = cached(inline_);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetState(), StateDone);
    EXPECT_EQ(first->ResolveUrl("pic.gif"), picture);
    const ObjectHandle firstText = first->GetHandle();
    ASSERT_TRUE(tickUntilShown(inline_));
    EXPECT_EQ(topTitle(), "First");
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        const CEmbeddedObject* object
            = control->pageManager().GetObjectManager().FindObject(picture);
        return object && object->GetState() == StateDone;
    }));

    // A second text under the same URL, once the first has ended, is a page of its own.
    EXPECT_EQ(navigate(inline_, 8192, pageText("Second")), 0);
    ASSERT_TRUE(tickUntilShown(inline_));
    EXPECT_NE(current()->GetHandle(), firstText);
    EXPECT_EQ(topTitle(), "Second");
    EXPECT_NE(shownText().find("Text of Second"), std::string::npos) << shownText();
    EXPECT_EQ(shownText().find("First"), std::string::npos) << shownText();
    EXPECT_EQ(navigations, (std::vector<LONG> { 128, 8320, 8336 }));

    // Cancelled by the container: nothing loaded, result 1.
    cancelNavigation = true;
    const std::string other = file("other.htm", "Other");
    EXPECT_EQ(navigate(other), 1);
    EXPECT_EQ(cached(other), nullptr);
}

// Polled as the exam program polls it: not loaded while the answer is on its way, then 0; reading
// changes nothing.
TEST_F(AutomationTest, LoadStatusFollowsTheTopPageUntilItIsLoaded)
{
    testsupport::ScriptedHttpServer server;
    const std::string body = pageText("Slow");
    server.setScript("/slow.htm",
        { testsupport::HttpStep::await(),
            testsupport::HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n"
                                        "Content-Length: "
                + std::to_string(body.size()) + "\r\n\r\n" + body),
            testsupport::HttpStep::close() });
    create();
    ASSERT_EQ(navigate(server.origin() + "/slow.htm"), 0);
    std::set<long> before;
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        const long status = container.getNumber(u"LoadStatus");
        if (status != PageIsLoaded) {
            before.insert(status);
            // The page comes once it was seen loading.
            server.goOn();
        }
        return status == PageIsLoaded;
    }));
    ASSERT_FALSE(before.empty());
    for (long status : before)
        EXPECT_TRUE(status >= ConnectingToHost && status <= LoadingText) << status;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(container.getNumber(u"LoadStatus"), PageIsLoaded);
}

// A page built from text at once, whose second picture comes only once the first has arrived:
// it is loading its pictures until the second has arrived, then loaded.
TEST_F(AutomationTest, LoadStatusWaitsForEveryPictureOfAPage)
{
    testsupport::ScriptedHttpServer server;
    const std::string gif = test::AnimatedGif(4, 4, { test::GifFrame { 0, 0, 4, 4 } });
    const testsupport::HttpStep answer = testsupport::HttpStep::send(
        "HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\nContent-Length: "
        + std::to_string(gif.size()) + "\r\n\r\n" + gif);
    server.setScript("/a.gif", { answer, testsupport::HttpStep::close() });
    server.setScript(
        "/b.gif", { testsupport::HttpStep::await(), answer, testsupport::HttpStep::close() });
    create();
    const std::string first = server.origin() + "/a.gif";
    const std::string second = server.origin() + "/b.gif";
    ASSERT_EQ(navigate(server.origin() + "/inline.htm", 8192,
                  pageText("Pictures",
                      "<IMG SRC=\"" + first + "\" WIDTH=4 HEIGHT=4><IMG SRC=\"" + second
                          + "\" WIDTH=4 HEIGHT=4>")),
        0);
    auto arrived = [&](const std::string& url) {
        const CEmbeddedObject* object = control->pageManager().GetObjectManager().FindObject(url);
        return object && object->GetState() == StateDone;
    };
    // The status is read before the picture's state: a status other than 4 with the second
    // picture still on its way would be a page reported loaded too early.
    std::set<long> whileWaiting;
    bool sawOneOfTwo = false;
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        const long status = container.getNumber(u"LoadStatus");
        const bool secondArrived = arrived(second);
        if (!secondArrived) {
            whileWaiting.insert(status);
            if (arrived(first)) {
                sawOneOfTwo = true;
                server.goOn();
            }
        }
        container.tick();
        return secondArrived;
    }));
    EXPECT_EQ(whileWaiting, std::set<long> { LoadingImages });
    EXPECT_TRUE(sawOneOfTwo);
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return container.getNumber(u"LoadStatus") == PageIsLoaded;
    }));
    EXPECT_EQ(container.getNumber(u"LoadStatus"), PageIsLoaded);
}

// Pages that fill the display with a colour of their own, so the container sees which is shown.
const QColor Green(0, 255, 0);
const QColor Blue(0, 0, 255);

std::string ColouredPage(const std::string& title, const char* colour)
{
    return std::string("<HTML><HEAD><TITLE>") + title + "</TITLE></HEAD><BODY BGCOLOR=\"" + colour
        + "\"><P>" + title + "</BODY></HTML>";
}

TEST_F(AutomationTest, SetHiddenFlagHidesOnlyWhatItIsAskedToHide)
{
    create();
    // An unknown URL fails the call.
    call(SetHiddenFlagId, { text("file:///nowhere.htm"), Variant::i4(0) },
        static_cast<HRESULT>(0xFFFFFFFF));
    // The blank page, cleared as a form's Load does it, stays on display.
    call(SetHiddenFlagId, { text(""), Variant::i4(0) });
    EXPECT_EQ(current()->GetDisplayRole(), CHtmlPage::RoleShown);

    // Cleared right after Navigate while the page waits to be shown, right after navigating to
    // the page already shown, and once the page has arrived: each time the page is on display,
    // and stays so when cleared again.
    enum When { Waiting, AlreadyShown, Arrived };
    std::string page;
    for (const When when : { Waiting, AlreadyShown, Arrived }) {
        SCOPED_TRACE(when);
        const std::string name = when == Arrived ? "arrived.htm" : "shown.htm";
        page = FileUrl(writeFile(name, ColouredPage(name, "#00FF00")).string());
        ASSERT_EQ(navigate(page), 0);
        if (when == Arrived) {
            ASSERT_TRUE(ControlContainer::pumpUntil(
                [&] { return cached(page) && cached(page)->GetState() == StateDone; }));
        }
        call(SetHiddenFlagId, { text(page), Variant::i4(0) });
        ASSERT_TRUE(tickUntilShown(page));
        container.tick();
        EXPECT_EQ(current()->GetDisplayRole(), CHtmlPage::RoleShown);
        EXPECT_GT(displayPixels(Green), 0);
        call(SetHiddenFlagId, { text(page), Variant::i4(0) });
        container.tick();
        EXPECT_EQ(current()->GetDisplayRole(), CHtmlPage::RoleShown);
        EXPECT_GT(displayPixels(Green), 0);
        EXPECT_EQ(number(GetHiddenFlagId, { text(page) }), 0);
    }

    // Hidden: loaded hidden, not shown; cleared again: 0.
    const std::string hidden
        = FileUrl(writeFile("hidden.htm", ColouredPage("Hidden", "#0000FF")).string());
    control->navigation().OpenUrl(CUrl(hidden), NavHiddenLoad | NavContainerAction);
    ASSERT_NE(cached(hidden), nullptr);
    call(SetHiddenFlagId, { text(hidden), Variant::i4(1) });
    EXPECT_EQ(number(GetHiddenFlagId, { text(hidden) }), 1);
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return cached(hidden)->GetState() == StateDone;
    }));
    for (int i = 0; i < 3; ++i)
        container.tick();
    EXPECT_EQ(current()->GetUrl().GetKey(), CUrl(page).GetKey());
    EXPECT_EQ(cached(hidden)->GetDisplayRole(), CHtmlPage::RoleHiddenLoad);
    EXPECT_EQ(displayPixels(Blue), 0);
    EXPECT_GT(displayPixels(Green), 0);
    call(SetHiddenFlagId, { text(hidden), Variant::i4(0) });
    EXPECT_EQ(number(GetHiddenFlagId, { text(hidden) }), 0);
    EXPECT_EQ(number(GetHiddenFlagId, { text("file:///nowhere.htm") }), 0);
}

TEST_F(AutomationTest, DismissPageRemovesAPageButNeverTheBlankOne)
{
    create();
    EXPECT_EQ(number(DismissPageId, { text("file:///nowhere.htm") }), 1);
    EXPECT_EQ(number(DismissPageId, { text(BlankUrl) }), 1);
    EXPECT_NE(cached(BlankUrl), nullptr);

    const std::string first = file("first.htm", "First");
    const std::string second = file("second.htm", "Second");
    ASSERT_EQ(navigate(first), 0);
    ASSERT_TRUE(tickUntilShown(first));
    ASSERT_EQ(navigate(second), 0);
    ASSERT_TRUE(tickUntilShown(second));

    // A cached page not on display.
    EXPECT_EQ(number(DismissPageId, { text(first) }), 0);
    EXPECT_EQ(cached(first), nullptr);
    // The page on display: out of the cache and the history, the current entry shown again.
    EXPECT_EQ(number(DismissPageId, { text(second) }), 0);
    EXPECT_EQ(cached(second), nullptr);
    const CHistoryList& history = control->pageManager().GetHistory();
    for (int i = 0; i < history.GetCount(); ++i)
        EXPECT_NE(history.GetEntry(i)->url, CUrl(second).GetKey());
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return current() && current()->GetUrl().GetKey() != CUrl(second).GetKey();
    }));
}

// The exam program's cache loop: every cached page dismissed while the list is enumerated, then
// the same file, changed, navigated to again.
TEST_F(AutomationTest, ClearingTheCacheWhileEnumeratingShowsTheChangedFileAfterwards)
{
    create();
    const std::string page = file("study.htm", "Old");
    ASSERT_EQ(navigate(page), 0);
    ASSERT_TRUE(tickUntilShown(page));
    const ObjectHandle oldHandle = current()->GetHandle();
    const std::string other = file("other.htm", "Other");
    control->navigation().OpenUrl(CUrl(other), NavHiddenLoad | NavContainerAction);

    Variant first;
    Variant second;
    ASSERT_EQ(getProperty(dispatch(), CachedPagesId, first), S_OK);
    ASSERT_EQ(getProperty(dispatch(), CachedPagesId, second), S_OK);
    EXPECT_NE(first.pdispVal, second.pdispVal);
    std::vector<std::string> dismissed;
    const std::vector<std::string> listed = items(first.pdispVal, [&](const std::string& url) {
        dismissed.push_back(url);
        number(DismissPageId, { text(url) });
    });
    // Internal pages are never listed; both files are.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()),
        (std::set<std::string> { CUrl(page).GetKey(), CUrl(other).GetKey() }));
    EXPECT_EQ(dismissed, listed);
    EXPECT_EQ(cached(page), nullptr);

    // Read afresh: a new page, loaded again.
    writeFile("study.htm", pageText("New"));
    ASSERT_EQ(navigate(page), 0);
    ASSERT_TRUE(tickUntilShown(page));
    EXPECT_NE(current()->GetHandle(), oldHandle);
    EXPECT_EQ(topTitle(), "New");
    EXPECT_NE(shownText().find("Text of New"), std::string::npos) << shownText();
    EXPECT_EQ(shownText().find("Old"), std::string::npos) << shownText();
    EXPECT_EQ(cachedPages(), std::vector<std::string> { CUrl(page).GetKey() });
}

TEST_F(AutomationTest, WithoutForwardHistoryANewVisitDropsTheForwardPages)
{
    create();
    ASSERT_EQ(putProperty(dispatch(), KeepForwardHistoryId, Variant::i4(0)), S_OK);
    std::vector<std::string> urls;
    for (const char* name : { "a.htm", "b.htm", "c.htm" }) {
        urls.push_back(file(name, name));
        ASSERT_EQ(navigate(urls.back()), 0);
        ASSERT_TRUE(tickUntilShown(urls.back()));
    }
    for (int back = 2; back > 0; --back) {
        control->navigation().GetCommands().GoHistory(-1);
        ASSERT_TRUE(tickUntilShown(urls[back - 1]));
    }
    const std::string d = file("d.htm", "d");
    ASSERT_EQ(navigate(d), 0);
    ASSERT_TRUE(tickUntilShown(d));
    const CHistoryList& history = control->pageManager().GetHistory();
    std::vector<std::string> held;
    for (int i = 0; i < history.GetCount(); ++i)
        held.push_back(history.GetEntry(i)->url);
    EXPECT_EQ(
        held, (std::vector<std::string> { BlankUrl, CUrl(urls[0]).GetKey(), CUrl(d).GetKey() }));
}

// LoadPage, LoadHeader and PostText act only while PageURL is set, with their own flags.
TEST_F(AutomationTest, LoadMembersSendTheirFlagsOnlyWithAPageUrl)
{
    create();
    cancelNavigation = true;
    const std::string target = file("target.htm", "Target");
    ASSERT_EQ(container.put(u"PageURL", text("")), S_OK);
    call(LoadPageId, { text(target), Variant::i4(0) });
    call(LoadHeaderId, { text(target), Variant::i4(0) });
    call(PostTextId, { text(target), text("a=1"), Variant::i4(0) });
    EXPECT_TRUE(navigations.empty());

    cancelNavigation = false;
    const std::string page = file("page.htm", "Page");
    ASSERT_EQ(navigate(page), 0);
    ASSERT_TRUE(tickUntilShown(page));
    navigations.clear();
    cancelNavigation = true;
    for (LONG hidden : { 0, 1 }) {
        call(LoadPageId, { text(target), Variant::i4(hidden) });
        EXPECT_EQ(call(LoadHeaderId, { text(target), Variant::i4(hidden) }).lVal, 0);
        EXPECT_EQ(call(PostTextId, { text(target), text("a=1"), Variant::i4(hidden) }).lVal, 0);
    }
    EXPECT_EQ(navigations, (std::vector<LONG> { 128, 130, 129, 132, 134, 133 }));
}

TEST_F(AutomationTest, PagesAreFoundByHandleAndStatus)
{
    create();
    const std::string first = file("first.htm", "First");
    const std::string second = file("second.htm", "Second");
    ASSERT_EQ(navigate(first), 0);
    ASSERT_TRUE(tickUntilShown(first));
    const LONG firstHandle = container.getNumber(u"PageObjectHandle");
    EXPECT_EQ(firstHandle, cached(first)->GetHandle());
    EXPECT_EQ(container.getNumber(u"FocusPageObjectHandle"), firstHandle);
    ASSERT_EQ(navigate(second), 0);
    ASSERT_TRUE(tickUntilShown(second));
    EXPECT_EQ(number(GetStatusId, { text(first) }), PageIsLoaded);
    EXPECT_EQ(number(GetStatusId, { text("file:///nowhere.htm") }), PageIsNotInCache);
    const std::string title = control->pageManager().GetTopPage()->GetTitle();
    EXPECT_EQ(cp1252FromBstr(call(GetTitleId, { text("") }).bstrVal), title);
    EXPECT_EQ(call(GetTitleId, { text("file:///nowhere.htm") }).bstrVal, std::u16string());

    // The cached page is shown again by its handle; an unknown handle does nothing.
    ASSERT_EQ(putProperty(dispatch(), PageObjectHandleId, Variant::i4(0x7FFFFFF0)), S_OK);
    ASSERT_EQ(putProperty(dispatch(), PageObjectHandleId, Variant::i4(firstHandle)), S_OK);
    ASSERT_TRUE(tickUntilShown(first));
    EXPECT_EQ(container.getNumber(u"PageObjectHandle"), firstHandle);
}

QImage PixelsOf(const QCursor& cursor)
{
    return cursor.pixmap().toImage();
}

// The control's cursor over a link gives way to one the container puts, and comes back with 0.
TEST_F(AutomationTest, ACursorPutOverALinkIsShownUntilZeroGivesTheControlsOwnBack)
{
    create();
    writeFile("pic.gif", test::AnimatedGif(8, 8, { test::GifFrame { 0, 0, 8, 8 } }));
    const std::string page = FileUrl(writeFile("link.htm",
        "<HTML><BODY><A HREF=\"other.htm\"><IMG SRC=\"pic.gif\" WIDTH=300 HEIGHT=200 "
        "BORDER=0></A></BODY></HTML>")
                                         .string());
    ASSERT_EQ(navigate(page), 0);
    // Loaded with its picture, so the control's own cursor over the link is the plain one.
    ASSERT_TRUE(tickUntilShown(page));
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return container.getNumber(u"LoadStatus") == PageIsLoaded;
    }));
    CPageView* view = current()->GetFrame()->GetView();
    ASSERT_NE(view, nullptr);
    const QPointF over(60, 60);
    QMouseEvent move(QEvent::MouseMove, over, view->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    const QImage link = PixelsOf(*platform::win::resourceCursor(288));
    ASSERT_EQ(PixelsOf(view->cursor()), link);

    const OLE_HANDLE custom = cursorHandle(QCursor(Qt::CrossCursor));
    ASSERT_NE(custom, 0u);
    ASSERT_EQ(
        putProperty(dispatch(), CursorHandleId, Variant::i4(static_cast<LONG>(custom))), S_OK);
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
    ASSERT_EQ(putProperty(dispatch(), CursorHandleId, Variant::i4(0)), S_OK);
    EXPECT_EQ(PixelsOf(view->cursor()), link);
}

// The exam program answers a user's form submission by building the next page from text on the
// same control, waiting in a loop of its own until it has loaded, and cancelling the submission:
// the new page is the one shown, and the submission never reaches the server.
TEST_F(AutomationTest, AFormSubmissionReplacedFromInsideBeforeNavigateLoadsNothing)
{
    testsupport::ScriptedHttpServer server;
    create();
    const std::string form = FileUrl(writeFile("form.htm",
        "<HTML><BODY><FORM METHOD=GET ACTION=\"" + server.origin()
            + "/answer\"><INPUT TYPE=SUBMIT></FORM></BODY></HTML>")
                                         .string());
    ASSERT_EQ(navigate(form), 0);
    ASSERT_TRUE(tickUntilShown(form));
    for (int i = 0; i < 3; ++i)
        container.tick();
    const std::string next = FileUrl((dir() / "temp.html").string());
    bool loadedInside = false;
    onNavigation = [&](EventArgs& args) {
        if (args.i4(1) != 4160)
            return;
        EXPECT_EQ(navigate(next, 8192, ColouredPage("Next", "#00FF00")), 0);
        loadedInside = ControlContainer::pumpUntil([&] {
            container.tick();
            return container.getNumber(u"LoadStatus") == PageIsLoaded;
        });
        args.setBoolean(6, true);
    };
    navigations.clear();
    // What the page's view posts when the user submits the form.
    auto request = std::make_unique<ViewRequest>();
    request->mouseDown = true;
    request->url.Parse(server.origin() + "/answer?q=a");
    request->url.flags |= CUrl::FlagFormSubmit;
    request->HoldPage(*current());
    control->GetMailbox()->post(
        std::make_unique<platform::win::PrivateEvent>(WM_VIEW_REQUEST, 0, 0, std::move(request)));
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return navigations.size() >= 2;
    }));
    for (int i = 0; i < 3; ++i)
        container.tick();
    EXPECT_TRUE(loadedInside);
    EXPECT_EQ(navigations, (std::vector<LONG> { 4160, 8320 }));
    ASSERT_EQ(current()->GetUrl().GetKey(), CUrl(next).GetKey());
    EXPECT_EQ(current()->GetDisplayRole(), CHtmlPage::RoleShown);
    EXPECT_EQ(topTitle(), "Next");
    EXPECT_GT(displayPixels(Green), 0);
    EXPECT_FALSE(server.waitForRequests(1, std::chrono::milliseconds(300)));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(AutomationTest, TheExclusionListIsOneObjectAndNullOutPointersAreRefused)
{
    create();
    Variant first;
    Variant second;
    ASSERT_EQ(getProperty(dispatch(), ProxyExclusionsId, first), S_OK);
    ASSERT_EQ(getProperty(dispatch(), ProxyExclusionsId, second), S_OK);
    EXPECT_EQ(first.pdispVal, second.pdispVal);
    EXPECT_EQ(first.pdispVal,
        static_cast<IDispatch*>(
            static_cast<IStringCollectQuillonPro3*>(&control->proxyExclusions())));
    Variant window;
    EXPECT_EQ(getProperty(dispatch(), HWndId, window), S_OK);

    ComPtr<IQuillonPro> direct = ComPtr<IDispatch>(dispatch()).as<IQuillonPro>();
    ASSERT_TRUE(direct);
    Bstr none;
    EXPECT_EQ(direct->GetTitle(none.get(), nullptr), E_POINTER);
    EXPECT_EQ(direct->get_PageURL(nullptr), E_POINTER);
    EXPECT_EQ(direct->get_ProxyExclusionsHTTP(nullptr), E_POINTER);
}

} // namespace
} // namespace marvik::testing
