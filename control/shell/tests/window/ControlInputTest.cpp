// The control window's own mouse and keys through QTest: the container's events with their codes,
// the keyboard commands acted on as the sinks left the key, the clipboard copy and dropped files.
#include "control/load/host/NavigateRequest.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/render/CPageView.h"
#include "control/render/tests/PageViewTesting.h"
#include "control/shell/chrome/CToolTipWnd.h"
#include "control/shell/tests/window/WindowTestFixture.h"
#include "control/url/CUrl.h"
#include "platform/base/FileUrl.h"
#include "platform/base/WinKeys.h"
#include "platform/win/MessageBox.h"
#include "platform/win/testing/ScriptedMessageBox.h"
#include "testsupport/ControlEventLog.h"
#include "testsupport/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using platform::com::S_OK;
using platform::com::Variant;
using testsupport::ControlContainer;

// Sends synthetic mouse, key, clipboard and drop input to the control window and checks what comes
// out: the container's event log, the control's properties, and the dialogs and navigations it
// asks for. The fixture makes the container's widget active and focuses the control window before
// each test. Where old entries would blur a comparison, a test clears the shared log first. The
// Escape tests run from a table: a row's function prepares the control, then one key press is
// judged by the selection, the requested navigations and the animation value.
class ControlInputTest : public ShownPageTest {
protected:
    void SetUp() override
    {
        ShownPageTest::SetUp();
        QApplication::setActiveWindow(&container.widget());
        Window()->setFocus();
    }

    // Sends the event directly because QTest::mouseMove cannot say which buttons are held. The
    // event's own button is NoButton, since a move is caused by none; delivery is synchronous, so
    // the event may live on the stack.
    void Move(QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent move(
            QEvent::MouseMove, at, Window()->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(Window(), &move);
    }

    short Animation() const { return static_cast<short>(container.getNumber(u"AnimationControl")); }
};

TEST_F(ControlInputTest, ButtonsAndMovesInTheWindowGiveTheirCodes)
{
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> events;
    };
    const QPoint at(10, 12);
    // The texts read button, shift code, x, y. Left, right and middle give 1, 2 and 4; Shift
    // counts 1 and Control 2, so both together give 3.
    const Case cases[] = {
        { Qt::LeftButton, Qt::NoModifier, { "MouseDown 1 0 10 12", "MouseUp 1 0 10 12" } },
        { Qt::RightButton, Qt::ShiftModifier, { "MouseDown 2 1 10 12", "MouseUp 2 1 10 12" } },
        { Qt::MiddleButton, Qt::ControlModifier, { "MouseDown 4 2 10 12", "MouseUp 4 2 10 12" } },
        { Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier,
            { "MouseDown 1 3 10 12", "MouseUp 1 3 10 12" } },
    };
    for (const Case& c : cases) {
        log.clear();
        QTest::mousePress(Window(), c.button, c.modifiers, at);
        QTest::mouseRelease(Window(), c.button, c.modifiers, at);
        // The log is read by event name, so the presses come first and the releases are appended
        // to match the order in the case.
        std::vector<std::string> seen = log.texts("MouseDown");
        for (const std::string& up : log.texts("MouseUp"))
            seen.push_back(up);
        EXPECT_EQ(seen, c.events) << c.button;
    }

    log.clear();
    CToolTipWnd& tip = *control->GetToolTip();
    tip.Show("Next Page", QPoint(10, 25));
    // Fires the show timer by hand, so the tip is up without a wait and the move below has
    // something to hide.
    tip.OnTimer(CToolTipWnd::ShowTimer);
    ASSERT_TRUE(tip.IsShown());
    Move({ 40, 41 }, Qt::NoButton);
    EXPECT_FALSE(tip.IsShown()) << "a move over the window hides a button's tip";
    EXPECT_EQ(tip.GetText(), "");
    // Held buttons add up: left 1 and right 2 are reported as 3.
    Move({ 42, 43 }, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(log.texts("MouseMove"),
        (std::vector<std::string> { "MouseMove 0 0 40 41", "MouseMove 3 0 42 43" }));
}

TEST_F(ControlInputTest, KeysFireKeyDownAndKeyUpWithTheShiftCode)
{
    // QTest presses Shift, Alt and A, then releases them in reverse. Each event carries the state
    // after its own key changed: Shift is 1, Alt adds 4 to make 5, Alt's release goes back to 1
    // and Shift's to 0.
    QTest::keyClick(Window(), Qt::Key_A, Qt::ShiftModifier | Qt::AltModifier);
    // The modifier keys are keys of their own, as they are to the platform's windows.
    EXPECT_EQ(log.texts(),
        (std::vector<std::string> { "KeyDown 16 1", "KeyDown 18 5", "KeyDown 65 5", "KeyUp 65 5",
            "KeyUp 18 1", "KeyUp 16 0" }));

    // Only KeyDown's bit: no KeyUp.
    ASSERT_EQ(container.put(u"EventEnableMask", Variant::i4(0x0010)), S_OK);
    log.clear();
    QTest::keyClick(Window(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(log.texts(), (std::vector<std::string> { "KeyDown 17 2", "KeyDown 66 2" }));
}

// Escape clears the focus page's selection, else leaves the status page when it is the top page,
// else stops the animation.
struct EscapeRow {
    const char* name;
    // Brings the control into the row's state; the navigations Escape is to ask for.
    std::function<std::vector<std::string>(class EscapeKeyTest&)> prepare;
    // When false, the selection is not checked at all.
    bool clearsSelection;
    // AnimationControl after the key. Each test starts it at 1; 2 shows that Escape got as far as
    // stopping the animation, 1 that an earlier step took the key.
    short animation;
};

// The using declarations make inherited protected members public, because the rows' lambdas stand
// outside the class and reach them through a reference.
class EscapeKeyTest : public ControlInputTest, public ::testing::WithParamInterface<EscapeRow> {
public:
    using ShownPageTest::container;
    using ShownPageTest::control;
    using ShownPageTest::Current;

    // The status page for a file that is not there; its URL.
    std::string ShowStatusPage()
    {
        // EXPECT rather than ASSERT throughout: a fatal assertion returns without a value, which
        // does not compile in a function returning a string.
        EXPECT_EQ(container.put(u"StatusDisplay", Variant::i2(1)), S_OK);
        const std::string missing = FileUrl((dir() / "missing.htm").string());
        control->navigation().Navigate(missing, 0, 0, {}, {}, {});
        // The container has to be ticked while waiting, and there may be no current page in
        // between, hence the null check.
        EXPECT_TRUE(ControlContainer::pumpUntil([&] {
            container.tick();
            return Current() && Current()->IsStatusPage();
        }));
        return missing;
    }

    // Not owned: the view takes the object over. The test body sets this before the row's function
    // runs, which may use it.
    ScriptedSelection* selection = nullptr;
    // Declared after the container: the container is gone by TearDown.
    testsupport::ScriptedHttpServer server;
};

TEST_P(EscapeKeyTest, EscapeDoesTheFirstThingThatApplies)
{
    const EscapeRow& row = GetParam();
    auto owned = std::make_unique<ScriptedSelection>();
    selection = owned.get();
    View()->SetSelection(std::move(owned));
    ASSERT_EQ(container.put(u"AnimationControl", Variant::i2(1)), S_OK);
    // Runs before the navigation handler is installed, so the navigations that build the state are
    // not counted as Escape's.
    const std::vector<std::string> expected = row.prepare(*this);
    Window()->setFocus();
    std::vector<std::string> requested;
    control->onBeforeNavigate
        = [&](const NavigateRequest& request) { requested.push_back(request.url); };

    QTest::keyClick(Window(), Qt::Key_Escape);
    // The handler refers to a local vector, so it must be gone before the test body returns.
    control->onBeforeNavigate = nullptr;
    EXPECT_EQ(requested, expected);
    EXPECT_EQ(Animation(), row.animation);
    if (row.clearsSelection)
        EXPECT_EQ(selection->state, ISelection::None);
}

const EscapeRow EscapeRows[] = {
    { "ASelection",
        [](EscapeKeyTest& t) {
            t.selection->state = ISelection::Selected;
            return std::vector<std::string> {};
        },
        true, 1 },
    { "NothingElse", [](EscapeKeyTest&) { return std::vector<std::string> {}; }, false, 2 },
    // Back to the page the status page reports on.
    { "TheStatusPageOnTop",
        [](EscapeKeyTest& t) { return std::vector<std::string> { t.ShowStatusPage() }; }, false,
        1 },
    // The status page still shows while a newer load is the top page.
    { "TheStatusPageWhileANewerLoadRuns",
        [](EscapeKeyTest& t) {
            const std::string failed = t.ShowStatusPage();
            // The held answer keeps the newer load unfinished. The script has to be set before the
            // navigation that requests it.
            t.server.setScript("/held.htm", { testsupport::HttpStep::hold() });
            t.control->navigation().Navigate(t.server.origin() + "/held.htm", 0, 0, {}, {}, {});
            EXPECT_TRUE(t.server.waitForRequests(1));
            // The top page and the current page differ here: the top one is still loading while
            // the status page is shown. Escape goes by the top page, so it asks for no navigation
            // and stops the animation.
            const CHtmlPage* top = t.control->pageManager().GetTopPage();
            EXPECT_TRUE(top && top->GetState() <= StateLoading);
            EXPECT_TRUE(t.Current()->IsStatusPage());
            // Ties the shown page to the missing file, so it cannot be a status page for the held
            // load.
            EXPECT_EQ(t.Current()->GetResolutionBase().GetKey(), CUrl(failed).GetKey());
            return std::vector<std::string> {};
        },
        false, 2 },
};

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(States, EscapeKeyTest, ::testing::ValuesIn(EscapeRows),
    [](const ::testing::TestParamInfo<EscapeRow>& info) { return std::string(info.param.name); });

TEST_F(ControlInputTest, ASinkThatZeroesTheKeyCodeStopsTheCommand)
{
    ASSERT_EQ(container.put(u"AnimationControl", Variant::i2(1)), S_OK);
    platform::win::ScriptedCommonDialogs dialogs;
    // Argument 0 of KeyDown is the key code, and the sink changes it in place. The log still shows
    // 27 and 114, the codes as they were fired.
    log.react
        = [](const testsupport::ControlEventLog::Event& event, platform::com::EventArgs& args) {
              if (event.name == "KeyDown")
                  args.setI2(0, 0);
          };
    // Left alone, Escape would turn the animation value from 1 to 2, and F3 would open the Find
    // dialog, as no text was searched before.
    QTest::keyClick(Window(), Qt::Key_Escape);
    QTest::keyClick(Window(), Qt::Key_F3);
    EXPECT_EQ(Animation(), 1);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(log.texts("KeyDown"), (std::vector<std::string> { "KeyDown 27 0", "KeyDown 114 0" }));
}

TEST_F(ControlInputTest, FindKeysOpenTheDialogOrSearchAgainAndAMissIsShown)
{
    platform::win::ScriptedMessageBox boxes;
    platform::win::ScriptedCommonDialogs dialogs;
    dialogs.onDialog(CloseDialog());
    QTest::keyClick(Window(), Qt::Key_F3);
    EXPECT_EQ(dialogs.shown(), std::vector<std::string> { "dialog Find" })
        << "no text found before: the dialog, no message";
    EXPECT_TRUE(boxes.boxes().empty());

    control->SetLastFind("zebra", true);
    // Sized up front because the dialog handlers keep pointers to the elements; growing the vector
    // later could move them.
    std::vector<std::string> offered(2);
    dialogs.onDialog(CloseDialog(&offered[0]));
    dialogs.onDialog(CloseDialog(&offered[1]));
    QTest::keyClick(Window(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(Window(), Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(dialogs.shown(),
        (std::vector<std::string> { "dialog Find", "dialog Find", "dialog Find" }));
    EXPECT_EQ(offered, (std::vector<std::string> { "zebra", "zebra" }));
    EXPECT_TRUE(control->LastFindMatchCase());

    // With a text known, F3 searches at once: the dialog count stays at three and the miss gives
    // one message.
    QTest::keyClick(Window(), Qt::Key_F3, Qt::ShiftModifier);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QString("Cannot find the string \"zebra\"."));
    EXPECT_EQ(boxes.boxes()[0].icon(), platform::win::MB_ICONINFORMATION);
    EXPECT_EQ(dialogs.shown().size(), 3u);
}

TEST_F(ControlInputTest, TheClipboardCopyTakesTheTextAndLeavesAnEmptyOneAlone)
{
    QApplication::clipboard()->setText("kept");
    EXPECT_EQ(CQuillonPro::CopyToClipboard(""), 0);
    EXPECT_EQ(QApplication::clipboard()->text(), QString("kept"));
    // The result is the number of characters, 11 here and 0 for the empty text. Byte 0x92 is the
    // Windows-1252 apostrophe and arrives as U+2019.
    EXPECT_EQ(CQuillonPro::CopyToClipboard("It\x92s copied"), 11);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("It\u2019s copied"));
}

// The path is longer than the old 260-character cut, with blanks and letters beyond ASCII.
TEST_F(ControlInputTest, ADroppedFileIsNavigatedToWhole)
{
    std::filesystem::path folder = dir();
    // Two names are split into adjacent literals because a hex escape swallows every hex digit
    // after it, and the "f" and "b" that follow are such digits.
    for (const char* part : { "Pr\xC3\xBC"
                              "fungsfragen mit Leerzeichen und noch mehr Text, damit der "
                              "Pfad lang wird",
             "zweiter Ordner \xC3\xA9t\xC3\xA9 mit Leerzeichen und weiteren W\xC3\xB6rtern dazu",
             "dritter Ordner mit noch mehr Zeichen, die den Pfad l\xC3\xA4nger machen als zuvor",
             "vierter Ordner, damit es sicher \xC3\xBC"
             "ber dreihundert Zeichen sind" })
        folder /= part;
    std::filesystem::create_directories(folder);
    const std::string relative
        = std::filesystem::relative(folder, dir()).string() + "/dropped page.txt";
    const auto file = writeFile(relative, "Dropped text of the folder.");
    // Guards the test's own premise: a shorter path would pass without proving anything about
    // length.
    ASSERT_GT(file.string().size(), 300u);

    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(QString::fromUtf8(file.string())) });
    // The enter event comes first, as in a real drag, and must be accepted. Both events only point
    // to the mime data, which has to outlive them.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window(), &drop);

    const std::string url = platform::base::fileUrlFromPath(file.string());
    // Excluding the fixture's first page matters: if it is already done, it would end the wait at
    // once.
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return Current() && Current() != page && Current()->GetState() >= StateDone;
    }));
    // The wait also ends on states beyond StateDone, so the exact state is checked here.
    EXPECT_EQ(Current()->GetState(), StateDone);
    EXPECT_EQ(CHtmlPage::UrlText(Current()->GetUrl()), url);
    EXPECT_NE(Current()->CopyContent().find("Dropped text of the folder."), std::string::npos);
}

// Enter, Tab and the page keys stay with the control, in its window or in a field window inside
// it: the container's shortcuts and focus chain never see them. A widget of the container beside
// the control shows that the shortcut is live.
TEST_F(ControlInputTest, NavigationKeysStayWithTheControlAndNotTheContainersShortcuts)
{
    int enters = 0;
    // On the stack, so it is destroyed before its parent widget and before the counter it raises
    // can go out of scope.
    QShortcut shortcut(QKeySequence(Qt::Key_Return), &container.widget());
    QObject::connect(&shortcut, &QShortcut::activated, [&] { ++enters; });
    auto* beside = new QLineEdit(&container.widget());
    beside->show();
    beside->setFocus();
    QTest::keyClick(beside, Qt::Key_Return);
    ASSERT_EQ(enters, 1);

    Window()->setFocus();
    QTest::keyClick(Window(), Qt::Key_Return);
    QTest::keyClick(Window(), Qt::Key_Tab);
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(Window()->hasFocus()) << "Tab is the control's, not the focus chain's";
    // The Return typed beside the control is missing here: only keys sent to the control window
    // are listed.
    EXPECT_EQ(log.texts("KeyDown"), (std::vector<std::string> { "KeyDown 13 0", "KeyDown 9 0" }));

    // The same widget class as the one beside the control; only the parent differs, so the
    // unchanged count is due to the field being inside the view.
    auto* field = new QLineEdit(View());
    field->show();
    field->setFocus();
    log.clear();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(enters, 1);
}

} // namespace
} // namespace marvik::testing
