// Input over pages the control has parsed and laid out: hovers and clicks on real links, forms
// submitted from their own field windows, the keys that act on the focus page, and the hook and
// cursors of one control after another has gone.
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CPageView.h"
#include "control/render/CSelection.h"
#include "control/render/tests/ImageFiles.h"
#include "control/shell/tests/window/WindowTestFixture.h"
#include "platform/win/Cursors.h"
#include "platform/win/MessageBox.h"
#include "platform/win/testing/ScriptedMessageBox.h"
#include "testsupport/ControlEventLog.h"
#include "testsupport/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <optional>

namespace marvik::testing {
namespace {

using platform::com::S_OK;
using platform::com::Variant;
using testsupport::ControlContainer;
using testsupport::HttpStep;
using testsupport::okResponse;

// A picture of one pixel.
const std::string Gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01"
                      "\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
    43);

// Size 7 text gives each link a large target. The second link has no TITLE, so the hover test can
// see the URL take its place in the status text.
constexpr const char* LinksPage
    = "<HTML><BODY><FONT SIZE=7><A HREF=\"titled.htm\" TITLE=\"Chapter one\">WWWWWW</A><BR>"
      "<A HREF=\"plain.htm\">MMMMMM</A></FONT><P>Nothing links here at all.</BODY></HTML>";

// The submit button has no NAME and so adds nothing to the query: q keeps its preset x, r is
// empty, and the fields give "?q=x&r=".
constexpr const char* FormPage
    = "<HTML><BODY><FORM METHOD=GET ACTION=\"answer.htm\"><INPUT TYPE=TEXT NAME=q VALUE=x>"
      "<INPUT TYPE=TEXT NAME=r><INPUT TYPE=SUBMIT VALUE=Send></FORM></BODY></HTML>";

// The pointer moved over the widget with no button held, as the window system reports it.
void MoveOver(QWidget* widget, QPoint at)
{
    // The event carries both the widget's own and the global position. It is sent directly and
    // handled before MoveOver returns, so the real pointer does not move; what the handler posts
    // still needs RunPosted.
    QMouseEvent move(
        QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Tests here follow one pattern: show a page, empty the event log, act on the view or the
// control's window, run what was posted, then compare the log or the control's state.
class ControlPageInputTest : public ShownPageTest {
protected:
    void SetUp() override
    {
        ShownPageTest::SetUp();
        // Qt gives a widget the keyboard focus only inside the active window, so the container's
        // widget is activated before the control's window asks for the focus.
        QApplication::setActiveWindow(&container.widget());
        Window()->setFocus();
    }

    // Shows the page, and waits until its view has field windows when it is to have them.
    void ShowPage(const std::string& name, const std::string& bytes, int fields = 0)
    {
        // An ASSERT that fails in this helper returns from the helper alone; the calling test
        // carries on with its next line.
        ASSERT_NE(Show(name, bytes), nullptr);
        // With fields at 0 the condition holds after the first tick. QLineEdit children alone are
        // counted, so the form page, with two text inputs and a button, is waited for with 2.
        ASSERT_TRUE(ControlContainer::pumpUntil([&] {
            container.tick();
            return static_cast<int>(View()->findChildren<QLineEdit*>().size()) >= fields;
        }));
        // Events still queued from the load are delivered first and then dropped with the rest of
        // the log, so a test's expectations cover its own actions alone.
        RunPosted();
        log.clear();
    }

    std::string Url(const std::string& name) { return FileUrl((dir() / name).string()); }

    // The container cancels every navigation, so the page stays; the flags BeforeNavigate saw.
    void CancelNavigations()
    {
        // This replaces whatever reaction the log had and stays in force for the rest of the test.
        // Argument 6 of BeforeNavigate is the one that cancels.
        log.react
            = [](const testsupport::ControlEventLog::Event& event, platform::com::EventArgs& args) {
                  if (event.name == "BeforeNavigate")
                      args.setBoolean(6, true);
              };
    }
    // Gives the second argument of each logged BeforeNavigate as text, in the order they came. A
    // cancelled navigation is still logged, so an empty result means that none was attempted since
    // the log was last cleared.
    std::vector<std::string> NavigationFlags() const
    {
        std::vector<std::string> flags;
        for (const auto& event : log.events()) {
            if (event.name == "BeforeNavigate")
                flags.push_back(event.args[1]);
        }
        return flags;
    }

    // A cast to a reference throws std::bad_cast when the selection is of another class, so a test
    // stops there instead of going on with a null pointer. The view is looked up afresh on each
    // call.
    CSelection& Selection() { return dynamic_cast<CSelection&>(View()->GetSelection()); }
};

TEST_F(ControlPageInputTest, HoverOnALinkShowsItsTitleOrUrlAndOffItClearsTheStatus)
{
    ShowPage("links.htm", LinksPage);
    const auto titled = FindLink(container, *View(), "titled.htm");
    const auto plain = FindLink(container, *View(), "plain.htm");
    ASSERT_TRUE(titled && plain);
    // Three pixels in from the bottom right corner, well away from the links at the top of the
    // page.
    const QPoint away(View()->width() - 3, View()->height() - 3);
    RunPosted();

    // The link's URL is its HREF as the page writes it; the followed link is resolved.
    struct Case {
        const char* what;
        QPoint at;
        std::string transition;
        std::string status;
    };
    // The rows run in order and each starts where the last one left the pointer: moving away
    // reports a transition because the row before it had entered a link.
    const Case cases[] = {
        { "onto the titled link", *titled, "HyperlinkTransition titled.htm 1",
            "Link to Chapter one" },
        { "off it", away, "HyperlinkTransition  0", "" },
        { "onto the link without a title", *plain, "HyperlinkTransition plain.htm 1",
            "Link to plain.htm" },
        { "off that one", away, "HyperlinkTransition  0", "" },
    };
    for (const Case& c : cases) {
        log.clear();
        // A known text is put in first, so that the empty status expected off a link proves it was
        // cleared and not merely never set.
        control->SetStatusText("status before");
        MoveOver(View(), c.at);
        RunPosted();
        // Comparing with a list of one also fails when the same transition is reported twice.
        EXPECT_EQ(log.texts("HyperlinkTransition"), std::vector<std::string> { c.transition })
            << c.what;
        EXPECT_EQ(control->GetStatusText(), c.status) << c.what;
    }
}

TEST_F(ControlPageInputTest, ALinkIsFollowedOnReleaseOrOnPressAsHyperlinkOnMouseDownSays)
{
    ShowPage("links.htm", LinksPage);
    const auto link = FindLink(container, *View(), "titled.htm");
    ASSERT_TRUE(link);
    CancelNavigations();
    // Kept to compare page pointers after each cancelled click; a replaced page would be a
    // different object.
    CHtmlPage* shown = Current();
    struct Case {
        int onMouseDown;
        std::vector<std::string> afterPress;
        std::vector<std::string> afterRelease;
    };
    // The log is cleared before the press and not between press and release, so afterRelease is
    // cumulative. With 1, the single "4096" is already there after the press and the release must
    // not add another.
    const Case cases[] = {
        { 0, {}, { "4096" } },
        { 1, { "4096" }, { "4096" } },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(container.put(u"HyperlinkOnMouseDown", Variant::i4(c.onMouseDown)), S_OK);
        log.clear();
        // The pointer is put on the link before the button goes down, as it would be for a real
        // click.
        QTest::mouseMove(View(), *link);
        QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, *link);
        RunPosted();
        EXPECT_EQ(NavigationFlags(), c.afterPress) << c.onMouseDown;
        QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, *link);
        RunPosted();
        EXPECT_EQ(NavigationFlags(), c.afterRelease) << c.onMouseDown;
        // The page writes the HREF as plain "titled.htm", while the event has to carry the full
        // file URL resolved against the page's folder.
        for (const auto& event : log.events()) {
            if (event.name == "BeforeNavigate") {
                EXPECT_EQ(event.args[0], Url("titled.htm"));
            }
        }
        EXPECT_EQ(Current(), shown) << "cancelled: the page stays";
    }
}

TEST_F(ControlPageInputTest, AFormIsSubmittedByEnterInAFieldAndByItsButtonAsTheUsers)
{
    ShowPage("form.htm", FormPage, 2);
    // Cancelling keeps the form on show, so the field and button pointers fetched below still
    // serve for the second submission.
    CancelNavigations();
    const auto fields = View()->findChildren<QLineEdit*>();
    const auto buttons = View()->findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 1);

    QTest::keyClick(fields[0], Qt::Key_Return);
    RunPosted();
    EXPECT_EQ(NavigationFlags(), std::vector<std::string> { "4160" }) << "Enter in a field";

    // Without this the list after the button click would also hold the submission made by Enter.
    log.clear();
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    RunPosted();
    EXPECT_EQ(NavigationFlags(), std::vector<std::string> { "4160" }) << "its button";
    for (const auto& event : log.events()) {
        if (event.name == "BeforeNavigate") {
            // rfind with position 0 matches at the start alone, so this is a prefix test: the
            // resolved action followed by both fields, the empty one included. Anything after that
            // prefix is not compared.
            EXPECT_EQ(event.args[0].rfind(Url("answer.htm") + "?q=x&r=", 0), 0u) << event.args[0];
        }
    }
}

// A press and a release on an image submit button, as a user clicks it: one submission, one
// request on the server, by either method.
TEST_F(ControlPageInputTest, OneClickOnAnImageSubmitButtonSubmitsOnce)
{
    testsupport::ScriptedHttpServer server;
    // An input takes its picture's size.
    server.setScript("/go.gif",
        testsupport::sentAndClosed(okResponse(
            "image/gif", test::AnimatedGif(40, 40, { test::GifFrame { 0, 0, 40, 40 } }))));
    // Shown on a page before, the picture is in when the form is laid out, and sizes its input.
    server.setScript("/picture.htm",
        testsupport::sentAndClosed(okResponse("text/html", "<IMG SRC=\"/go.gif\">")));
    control->navigation().Navigate(server.origin() + "/picture.htm", 0, 0, {}, {}, {});
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return Current() && Current()->GetUrl().path == "/picture.htm"
            && container.getNumber(u"LoadStatus") == PageIsLoaded;
    }));
    // Each method has a form page and an answer page of its own, so the waits below cannot be met
    // by a page left from the round before.
    for (const std::string method : { "GET", "POST" }) {
        SCOPED_TRACE(method);
        const std::string answer = "/answer-" + method + ".htm";
        server.setScript("/form-" + method + ".htm",
            testsupport::sentAndClosed(okResponse("text/html",
                "<HTML><BODY><FORM METHOD=" + method + " ACTION=\"" + answer
                    + "\"><INPUT TYPE=HIDDEN NAME=q VALUE=1><INPUT TYPE=IMAGE NAME=go "
                      "SRC=\"/go.gif\"></FORM></BODY></HTML>")));
        const std::string url = server.origin() + "/form-" + method + ".htm";
        control->navigation().Navigate(url, 0, 0, {}, {}, {});
        // Where the view's own hit test finds the image input, once its layout is final.
        std::optional<QPoint> at;
        // Until the page on show is this round's form and it is fully loaded, nothing is probed.
        // If no point hits the image input, the condition stays false and the whole scan runs
        // again after the next tick.
        ASSERT_TRUE(ControlContainer::pumpUntil([&] {
            container.tick();
            if (!Current() || CHtmlPage::UrlText(Current()->GetUrl()) != url
                || container.getNumber(u"LoadStatus") != PageIsLoaded)
                return false;
            // Probes a grid of points 4 pixels apart, starting at 2,2. Both loops stop once a
            // point is found, so the last move the view saw is the one that hit. An input 40
            // pixels square is wide enough not to slip between the points.
            for (int y = 2; y < View()->height() && !at; y += 4) {
                for (int x = 2; x < View()->width() && !at; x += 4) {
                    // The view's handler is called directly, so the hit flags read on the next
                    // line belong to this very point.
                    View()->OnMouseMove(0, x, y);
                    // The masked value is compared with the whole constant, so that every bit of
                    // HitImageInput must be set and a partial match does not count.
                    if ((Selection().GetHitFlags() & CSelection::HitImageInput)
                        == CSelection::HitImageInput)
                        at = QPoint(x, y);
                }
            }
            return at.has_value();
        }));
        // Read while the selection still holds the hit from the scan. A click point of 6,10 gives
        // "q=1&go.x=6&go.y=10" as the query.
        const platform::win::Point click = Selection().GetClickPoint();
        const std::string query
            = "q=1&go.x=" + std::to_string(click.x) + "&go.y=" + std::to_string(click.y);
        // GET carries the fields in the request target, whereas POST asks for the bare answer
        // path. The POST body is not looked at here.
        const std::string target = method == "GET" ? answer + "?" + query : answer;
        // This can be scripted only now, as the GET target contains the click point. The target
        // doubles as the page's title, which the wait below uses to recognise the answer.
        server.setScript(target,
            testsupport::sentAndClosed(okResponse("text/html", "<TITLE>" + target + "</TITLE>")));
        RunPosted();
        log.clear();
        // The server keeps the earlier requests too, for the picture and the form page, so the
        // check starts from this count.
        const std::size_t before = server.requests().size();
        QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, *at);
        QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, *at);
        RunPosted();
        ASSERT_TRUE(ControlContainer::pumpUntil([&] {
            container.tick();
            return container.getText(u"PageTitle") == target
                && container.getNumber(u"LoadStatus") == PageIsLoaded;
        }));
        std::vector<std::string> submitted;
        const auto requests = server.requests();
        // Cutting each request at " HTTP/" leaves its method and target, such as "POST
        // /answer-POST.htm".
        for (std::size_t n = before; n < requests.size(); ++n)
            submitted.push_back(requests[n].bytes.substr(0, requests[n].bytes.find(" HTTP/")));
        EXPECT_EQ(submitted, std::vector<std::string> { method + " " + target });
        EXPECT_EQ(log.texts("BeforeNavigate").size(), 1u);
    }
}

TEST_F(ControlPageInputTest, ALinkInAFrameIsFollowedInTheFramesContext)
{
    writeFile("left.htm", LinksPage);
    writeFile("right.htm", "<P>The right frame.");
    ASSERT_NE(Show("frames.htm",
                  "<FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"left.htm\" NAME=left>"
                  "<FRAME SRC=\"right.htm\" NAME=right></FRAMESET>"),
        nullptr);
    CPageView* left = nullptr;
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        const auto frames = Current()->GetFramePages();
        // The view is taken only when both frames exist; otherwise left is null and the next line
        // ends the check before it reaches frames[0].
        left = frames.size() == 2 ? frames[0]->GetView() : nullptr;
        return left && frames[0]->GetPage() && frames[0]->GetPage()->GetState() == StateDone;
    }));
    // The point found is in the left frame view's own coordinates, so the mouse events below go to
    // that view and not to the outer page's.
    const auto link = FindLink(container, *left, "titled.htm");
    ASSERT_TRUE(link) << left->width() << "x" << left->height() << " "
                      << Current()->GetFramePages()[0]->GetPage()->GetLoadStatus();
    RunPosted();
    // Set after both frames have been created and the left one is loaded, because the reaction
    // would cancel any navigation announced earlier as well.
    CancelNavigations();
    log.clear();
    QTest::mouseMove(left, *link);
    QTest::mouseClick(left, Qt::LeftButton, Qt::NoModifier, *link);
    RunPosted();
    // The same link clicked in a page that fills the control gives 4096, so the flags tell a
    // frame's navigation from a top-level one.
    EXPECT_EQ(NavigationFlags(), std::vector<std::string> { "4128" });
}

TEST_F(ControlPageInputTest, PageKeysScrollTheFocusPagesView)
{
    // Two hundred paragraphs make the page far taller than the view, which gives the page keys
    // something to scroll.
    std::string text = "<HTML><BODY>";
    for (int i = 0; i < 200; ++i)
        text += "<P>Paragraph " + std::to_string(i);
    ShowPage("long.htm", text + "</BODY></HTML>");
    // Scrolling is possible only once the range exceeds one page. A key sent before layout got
    // that far would leave the position at 0.
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return View()->GetVScrollInfo().max > View()->GetVScrollInfo().page;
    }));
    Window()->setFocus();
    // The key goes to the control's window and the effect is read from the page's view, so this
    // covers the way from one to the other.
    QTest::keyClick(Window(), Qt::Key_PageDown);
    const int down = View()->GetVScrollInfo().position;
    EXPECT_GT(down, 0);
    // A second Page Down must move on from where the first stopped, not just scroll to a fixed
    // place.
    QTest::keyClick(Window(), Qt::Key_PageDown);
    EXPECT_GT(View()->GetVScrollInfo().position, down);
    QTest::keyClick(Window(), Qt::Key_Home);
    EXPECT_EQ(View()->GetVScrollInfo().position, 0);
}

TEST_F(ControlPageInputTest, CtrlCCopiesTheSelectedTextOfTheFocusPage)
{
    // Byte 0x92 is the right single quotation mark in Windows-1252, so the copied text must hold
    // U+2019. The escape ends before the s because s is not a hexadecimal digit.
    ShowPage("quote.htm", "<HTML><BODY>It\x92s here</BODY></HTML>");
    // The condition makes the selection itself and is retried until the range is accepted. The
    // text has 9 characters, so 0 to 9 covers all of it.
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return Selection().SetRange(ISelection::Selected, 0, 9);
    }));
    // With another text on the clipboard beforehand, a Ctrl+C that copies nothing fails the
    // comparison.
    QApplication::clipboard()->setText("before");
    QTest::keyClick(Window(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("It\u2019s here"));
}

TEST_F(ControlPageInputTest, TabPutsTheFocusIntoTheFirstFieldAndEnterThereSubmits)
{
    ShowPage("form.htm", FormPage, 2);
    CancelNavigations();
    Window()->setFocus();
    // Tab is sent to the control's window, which has the focus, and the field's own hasFocus shows
    // that it was handed on.
    QTest::keyClick(Window(), Qt::Key_Tab);
    RunPosted();
    QLineEdit* first = View()->findChildren<QLineEdit*>()[0];
    ASSERT_TRUE(first->hasFocus());
    // Enter goes to the field Tab reached, and the flags must equal those of a submission from a
    // field that was never tabbed to.
    QTest::keyClick(first, Qt::Key_Return);
    RunPosted();
    EXPECT_EQ(NavigationFlags(), std::vector<std::string> { "4160" });
}

TEST_F(ControlPageInputTest, F3FindsTheNextAndShiftF3ThePreviousMatchAndAMissIsShown)
{
    ShowPage("find.htm", "<HTML><BODY>alpha beta alpha beta alpha</BODY></HTML>");
    // Stands in for message boxes while it is in scope and keeps a record of them, so the miss
    // below can be checked without anyone closing a box.
    platform::win::ScriptedMessageBox boxes;
    // Sets the text F3 searches for, so no find dialog is needed first.
    control->SetLastFind("alpha", false);
    struct Case {
        Qt::KeyboardModifiers modifiers;
        int start;
    };
    // In "alpha beta alpha beta alpha" the word starts at 0, 11 and 22. Three presses of F3 walk
    // forward through them, and Shift+F3 steps back from 22 to 11, so the rows depend on their
    // order.
    const Case cases[] = {
        { Qt::NoModifier, 0 },
        { Qt::NoModifier, 11 },
        { Qt::NoModifier, 22 },
        { Qt::ShiftModifier, 11 },
    };
    for (const Case& c : cases) {
        QTest::keyClick(Window(), Qt::Key_F3, c.modifiers);
        EXPECT_EQ(Selection().GetState(), ISelection::Selected) << c.start;
        EXPECT_EQ(Selection().GetStart().textOffset, c.start);
    }
    EXPECT_TRUE(boxes.boxes().empty());

    control->SetLastFind("zebra", false);
    QTest::keyClick(Window(), Qt::Key_F3);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QString("Cannot find the string \"zebra\"."));
    EXPECT_EQ(boxes.boxes()[0].icon(), platform::win::MB_ICONINFORMATION);
}

// With LayoutControl 0 no layout pass finishes the page: it is loaded once the status of its
// last picture has come in.
TEST_F(ControlPageInputTest, WithoutLayoutAPageIsLoadedOnceItsLastPictureHasArrived)
{
    // Set before the navigation, so that the whole load runs without layout.
    ASSERT_EQ(container.put(u"LayoutControl", Variant::i4(0)), S_OK);
    testsupport::ScriptedHttpServer server;
    server.setScript("/pictures.htm",
        { HttpStep::send(okResponse("text/html",
              "<HTML><BODY><IMG SRC=\"/a.gif\"><IMG SRC=\"/late.gif\"></BODY></HTML>")),
            HttpStep::close() });
    server.setScript("/a.gif", { HttpStep::send(okResponse("image/gif", Gif)), HttpStep::close() });
    // The await step holds this picture back until goOn is called, which fixes the order in which
    // the two arrive.
    server.setScript("/late.gif",
        { HttpStep::await(), HttpStep::send(okResponse("image/gif", Gif)), HttpStep::close() });
    const std::string url = server.origin() + "/pictures.htm";
    control->navigation().Navigate(url, 0, 0, {}, {}, {});

    // Looks for a logged status change that names the picture and ends with the number. The space
    // in front keeps a status of 4 from matching 14, and "a.gif" does not occur within "late.gif",
    // so the two are not confused.
    const auto pictureStatus = [&](const char* picture, int status) {
        const std::string text = " " + std::to_string(status);
        for (const std::string& event : log.texts("ObjectStatusChange")) {
            if (event.find(picture) != std::string::npos && event.ends_with(text))
                return true;
        }
        return false;
    };
    const auto shown = [&] { return Current() && CHtmlPage::UrlText(Current()->GetUrl()) == url; };
    // The first picture is in while the late one is still held back by the server.
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return shown() && pictureStatus("a.gif", PageIsLoaded);
    }));
    // One more tick gives the control a chance to finish too early before the status is checked.
    container.tick();
    EXPECT_EQ(container.getNumber(u"LoadStatus"), LoadingImages);
    EXPECT_FALSE(pictureStatus("late.gif", PageIsLoaded));

    server.goOn();
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return container.getNumber(u"LoadStatus") == PageIsLoaded;
    }));
    RunPosted();
    EXPECT_TRUE(pictureStatus("late.gif", PageIsLoaded));
    // Further ticks must leave the loaded state alone once it has been reached.
    for (int i = 0; i < 3; ++i) {
        container.tick();
        EXPECT_EQ(container.getNumber(u"LoadStatus"), PageIsLoaded);
    }
}

// Two controls, either closed first: the other's view still hears of moves outside it while it
// tracks hover, and still shows the module's cursor over a link.
TEST_F(ControlPageInputTest, TheControlLeftAfterAnotherHasGoneKeepsItsHookAndCursors)
{
    // The order of the rounds matters: the fixture's own container is destroyed in the second one
    // and is not created again, so the round that needs it as survivor runs first.
    for (const bool fixtureGoesFirst : { false, true }) {
        SCOPED_TRACE(fixtureGoesFirst ? "the first control goes" : "the second control goes");
        // Declared before the second container and so destroyed after it, as the event sink holds
        // a reference to this log.
        testsupport::ControlEventLog otherLog;
        WindowControl* other = nullptr;
        auto second = std::make_unique<ControlContainer>();
        ControlContainer::Setup setup;
        setup.creator = InProcessControl(other);
        setup.connectEvents = [&](platform::com::SinkDispatch& sink) { otherLog.attach(sink); };
        ASSERT_EQ(second->create(setup), S_OK) << second->failure();

        // From here on the checks go through survivor, kept and keptLog, so the same steps serve
        // whichever control stays.
        ControlContainer* survivor = fixtureGoesFirst ? second.get() : &container;
        WindowControl* kept = fixtureGoesFirst ? other : control;
        testsupport::ControlEventLog& keptLog = fixtureGoesFirst ? otherLog : log;
        const auto file = writeFile("links.htm", LinksPage);
        kept->navigation().Navigate(FileUrl(file.string()), 0, 0, {}, {}, {});
        // The survivor alone is ticked, and the path is compared so that a page already on show
        // does not end the wait.
        ASSERT_TRUE(ControlContainer::pumpUntil([&] {
            survivor->tick();
            CHtmlPage* shown = kept->navigation().currentPage();
            return shown && shown->GetUrl().path == file.string() && shown->GetState() == StateDone;
        }));
        CPageView* view = kept->navigation().currentPage()->GetFrame()->GetView();
        const auto link = FindLink(*survivor, *view, "titled.htm");
        ASSERT_TRUE(link);

        // The link was located while both controls were alive; everything after this runs with one
        // of them gone.
        if (fixtureGoesFirst)
            container.destroy();
        else
            second->destroy();
        RunPosted();

        QWidget elsewhere;
        elsewhere.setGeometry(700, 500, 100, 100);
        elsewhere.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
        // A move inside the view makes it the hover owner, which the assertion confirms before the
        // pointer goes elsewhere.
        view->OnMouseMove(0, 10, 10);
        RunPosted();
        ASSERT_TRUE(view->IsHoverOwner());
        keptLog.clear();
        // A point of its own each round: a move to where the pointer already is reports nothing.
        const QPoint there(fixtureGoesFirst ? 60 : 20, 30);
        QTest::mouseMove(&elsewhere, there);
        RunPosted();
        // The event reports the point relative to the survivor's control window, so the expected
        // numbers are converted by way of the screen and may lie outside that window.
        const QPoint at = survivor->controlWindow()->mapFromGlobal(elsewhere.mapToGlobal(there));
        EXPECT_EQ(keptLog.texts("MouseMove"),
            std::vector<std::string> {
                "MouseMove 0 0 " + std::to_string(at.x()) + " " + std::to_string(at.y()) });

        MoveOver(view, *link);
        RunPosted();
        const QCursor* linkCursor = platform::win::resourceCursor(288);
        ASSERT_NE(linkCursor, nullptr);
        // Cursors made from pictures all share one shape value, so the images are compared as
        // well. The check that the pixmap is not null keeps two empty images from passing as
        // equal.
        EXPECT_EQ(view->cursor().shape(), linkCursor->shape());
        EXPECT_EQ(view->cursor().pixmap().toImage(), linkCursor->pixmap().toImage());
        EXPECT_FALSE(view->cursor().pixmap().isNull());

        if (!fixtureGoesFirst)
            second->destroy();
        RunPosted();
    }
}

} // namespace
} // namespace marvik::testing
