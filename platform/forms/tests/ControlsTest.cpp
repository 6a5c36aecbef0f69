/*
 * Drives the controls of a live frmControls form through code and simulated mouse and key input,
 * then compares what its handlers appended to the form's log with the expected entries. Most tests
 * get the form from showForm, which empties the log that loading filled, then pass a table of
 * steps to runSteps or act and compare directly. Steps share one form, so each starts from the
 * focus, ticks and selection the earlier ones left.
 */
#include "platform/base/Error.h"
#include "platform/forms/Forms.h"
#include "platform/forms/KeyState.h"
#include "platform/forms/WidgetSite.h"
#include "platform/forms/tests/frmControls.h"
#include "testsupport/FormDriver.h"
#include "testsupport/FormsTest.h"

#include <QCoreApplication>
#include <QPoint>
#include <QRect>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace formstest {
namespace {

namespace driver = testsupport::driver;
using Log = std::vector<std::string>;

struct Step {
    const char* what;
    std::function<void(frmControls&)> action;
    Log expected;
};

class ControlsTest : public testsupport::FormsTest {
protected:
    frmControls& showForm()
    {
        ShowForm<frmControls>();
        frmControls& form = *LoadedForm<frmControls>();
        form.log.clear();
        return form;
    }
    // Empties the log before each step but resets nothing else. A mismatch is reported under the
    // step's what and the run goes on, so one wrong step can make later ones fail too.
    void runSteps(frmControls& form, const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            form.log.clear();
            step.action(form);
            EXPECT_EQ(form.log, step.expected) << step.what;
        }
    }
};

// Click follows the change of value, not the mouse: clicking the ticked option logs only its
// MouseDown, and no GotFocus because it already holds the focus. The numbers after MouseDown are
// the button, 1 for left, and the modifier mask, 0 for none.
TEST_F(ControlsTest, AnOptionRaisesClickWhenItBecomesTicked)
{
    frmControls& form = showForm();
    runSteps(form,
        {
            { "code ticks an unticked option", [](auto& f) { f.optMode(2).setValue(true); },
                { "optMode_Click(2)" } },
            { "code ticks the ticked option", [](auto& f) { f.optMode(2).setValue(true); }, {} },
            { "the user clicks another option", [](auto& f) { driver::click(f.optMode(1)); },
                { "optMode_GotFocus(1)", "optMode_MouseDown(1) 1 0", "optMode_Click(1)" } },
            { "the user clicks the ticked option", [](auto& f) { driver::click(f.optMode(1)); },
                { "optMode_MouseDown(1) 1 0" } },
            { "code unticks the ticked option", [](auto& f) { f.optMode(1).setValue(false); }, {} },
            { "another group is separate", [](auto& f) { f.optCount(0).setValue(true); },
                { "optCount_Click(0)" } },
        });
    // Ticking option 1 had cleared option 2, and code then unticked option 1 without ticking
    // another, so a group may end with nothing ticked. The later tick of optCount(0) must not
    // change that.
    for (int i = 0; i < form.optMode.Count(); ++i)
        EXPECT_FALSE(form.optMode(i).Value()) << "every option of the group cleared";
    EXPECT_TRUE(form.optCount(0).Value());
}

// The number after the equals sign is the new value: 0 for vbUnchecked, 1 for vbChecked, 2 for
// vbGrayed. Unlike an option, a box also raises Click when it is cleared.
TEST_F(ControlsTest, EveryChangeOfACheckBoxRaisesClickAndTheSameValueNothing)
{
    frmControls& form = showForm();
    runSteps(form,
        {
            { "code ticks", [](auto& f) { f.chkTopic(0).setValue(vbChecked); },
                { "chkTopic_Click(0)=1" } },
            { "code ticks again", [](auto& f) { f.chkTopic(0).setValue(vbChecked); }, {} },
            { "the user unticks", [](auto& f) { driver::click(f.chkTopic(0)); },
                { "chkTopic_GotFocus(0)", "chkTopic_Click(0)=0" } },
            { "code sets grey", [](auto& f) { f.chkTopic(1).setValue(vbGrayed); },
                { "chkTopic_Click(1)=2" } },
            { "code clears", [](auto& f) { f.chkTopic(1).setValue(vbUnchecked); },
                { "chkTopic_Click(1)=0" } },
            { "a handler's change raises the other box's Click at once",
                [](auto& f) {
                    // With cascadeTo at 2, the Click of box 0 ticks box 2. Both entries must be
                    // there when setValue returns, since runSteps compares the log without
                    // processing events in between.
                    f.cascadeTo = 2;
                    f.chkTopic(0).setValue(vbChecked);
                },
                { "chkTopic_Click(0)=1", "chkTopic_Click(2)=1" } },
        });
    EXPECT_THROW(form.chkTopic(0).setValue(3), platform::base::Error);
}

// The forms set their initial values in Load and rely on the Click handlers running then too.
TEST_F(ControlsTest, ValuesSetDuringLoadRaiseClick)
{
    frmControls::onLoad = [](frmControls& f) {
        f.chkTopic(1).setValue(vbChecked);
        f.optMode(0).setValue(true);
    };
    ShowForm<frmControls>();
    // The static hook outlives this form; left in place it would also run for the forms of later
    // tests.
    frmControls::onLoad = nullptr;
    const Log& log = LoadedForm<frmControls>()->log;
    // Stops the test on a shorter log, since begin() + 3 would otherwise run past the end. Entries
    // after the third are left open.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 3),
        (Log { "Form_Load", "chkTopic_Click(1)=1", "optMode_Click(0)" }));
}

TEST_F(ControlsTest, KeyPressWithKeyAsciiZeroSwallowsTheKey)
{
    frmControls& form = showForm();
    form.txtNumber.setMaxLength(4);
    form.txtNumber.SetFocus();
    // The text goes 1, 1, 12, 12, then Backspace, which arrives as KeyAscii 8, makes it 1 again,
    // and 7, 8, 9 fill it to 1789. The final 0 finds four characters and is not added, yet its
    // KeyPress 48 is logged: the length limit does not hold back the handler.
    for (Qt::Key key : { Qt::Key_1, Qt::Key_A, Qt::Key_2, Qt::Key_Space, Qt::Key_Backspace,
             Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0 })
        driver::pressKey(form, &form.txtNumber, key);
    EXPECT_EQ(form.txtNumber.Text(), "1789") << "letters and blanks dropped, at most 4 characters";
    EXPECT_EQ(form.log,
        (Log { "txtNumber_GotFocus", "txtNumber_KeyPress 49", "txtNumber_KeyPress 97",
            "txtNumber_KeyPress 50", "txtNumber_KeyPress 32", "txtNumber_KeyPress 8",
            "txtNumber_KeyPress 55", "txtNumber_KeyPress 56", "txtNumber_KeyPress 57",
            "txtNumber_KeyPress 48" }));
}

TEST_F(ControlsTest, TheKeyTrackerHoldsShiftWhileEitherShiftKeyIsDown)
{
    frmControls& form = showForm();
    QWidget* target = form.txtNumber.widget();
    // Qt reports both Shift keys as Qt::Key_Shift, so the scan code is what tells them apart.
    constexpr unsigned leftShift = 50, rightShift = 62;
    struct Case {
        const char* what;
        bool press;
        Qt::Key key;
        unsigned scanCode;
        // The state expected after this event, with the earlier rows still in effect: after the
        // third row left is up but right is still held, so Shift counts as down until the fifth
        // row.
        bool shiftDown, tabDown;
    };
    for (const Case& c :
        std::vector<Case> { { "left shift pressed", true, Qt::Key_Shift, leftShift, true, false },
            { "right shift pressed too", true, Qt::Key_Shift, rightShift, true, false },
            { "left shift released", false, Qt::Key_Shift, leftShift, true, false },
            { "tab pressed", true, Qt::Key_Tab, 23, true, true },
            { "right shift released", false, Qt::Key_Shift, rightShift, false, true },
            { "tab released", false, Qt::Key_Tab, 23, false, false },
            { "right shift alone", true, Qt::Key_Shift, rightShift, true, false },
            { "right shift up", false, Qt::Key_Shift, rightShift, false, false } }) {
        // Both calls pass NoModifier, so the answer has to come from the recorded presses and
        // releases, not from an event's modifier flags.
        if (c.press)
            driver::keyDown(target, c.key, Qt::NoModifier, c.scanCode);
        else
            driver::keyUp(target, c.key, Qt::NoModifier, c.scanCode);
        EXPECT_EQ(KeyIsDown(vbKeyShift), c.shiftDown) << c.what;
        EXPECT_EQ(KeyIsDown(vbKeyTab), c.tabDown) << c.what;
    }
}

TEST_F(ControlsTest, SetFocusRaisesGotFocusOnceAndIsIgnoredOnHiddenOrDisabledControls)
{
    frmControls& form = showForm();
    runSteps(form,
        {
            { "focus a button", [](auto& f) { f.cmdNext.SetFocus(); }, { "cmdNext_GotFocus" } },
            { "focus it again", [](auto& f) { f.cmdNext.SetFocus(); }, {} },
            { "focus a hidden button",
                [](auto& f) {
                    f.cmdHelp.setVisible(false);
                    f.cmdHelp.SetFocus();
                },
                {} },
            { "focus a disabled button",
                [](auto& f) {
                    // Shown again first, so that being disabled is the only reason left for the
                    // refusal.
                    f.cmdHelp.setVisible(true);
                    f.cmdHelp.setEnabled(false);
                    f.cmdHelp.SetFocus();
                },
                {} },
            { "focus it once enabled",
                [](auto& f) {
                    f.cmdHelp.setEnabled(true);
                    f.cmdHelp.SetFocus();
                },
                { "cmdHelp_GotFocus" } },
        });
    EXPECT_EQ(form.ActiveControl(), &form.cmdHelp);
}

// A GotFocus handler may pass the focus on; the control it passed it to keeps it.
TEST_F(ControlsTest, AGotFocusHandlerThatMovesTheFocusOnHasTheLastWord)
{
    frmControls& form = showForm();
    form.cmdNext.GotFocus = [&form] {
        form.log.push_back("cmdNext_GotFocus");
        // Runs inside the SetFocus, Tab or click that focused cmdNext. When that outer move
        // finishes it must not take the focus back to cmdNext, nor raise either GotFocus twice.
        form.cmdHelp.SetFocus();
    };
    // In an active window Qt's own focus-in raises GotFocus first.
    form.activateWindow();
    // Activation reaches the window through the event loop, and hasFocus at the end of the test is
    // true only in an active window.
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.isActiveWindow());
    const Log passedOn { "cmdNext_GotFocus", "cmdHelp_GotFocus" };
    runSteps(form,
        {
            { "SetFocus",
                [](auto& f) {
                    // Each step ends with the focus on cmdHelp, so the next one first returns it
                    // to txtNumber and drops the entries this causes.
                    f.txtNumber.SetFocus();
                    f.log.clear();
                    f.cmdNext.SetFocus();
                },
                passedOn },
            { "Tab",
                [](auto& f) {
                    f.txtNumber.SetFocus();
                    f.log.clear();
                    driver::pressKey(f, &f.txtNumber, Qt::Key_Tab);
                },
                passedOn },
            { "click",
                [](auto& f) {
                    f.txtNumber.SetFocus();
                    f.log.clear();
                    driver::click(f.cmdNext);
                },
                { "cmdNext_GotFocus", "cmdHelp_GotFocus", "cmdNext_Click" } },
        });
    EXPECT_EQ(form.ActiveControl(), &form.cmdHelp);
    EXPECT_TRUE(form.cmdHelp.widget()->hasFocus());
}

TEST_F(ControlsTest, TabMovesThroughTheTabStopsByTabIndex)
{
    frmControls& form = showForm();
    for (Control* control : form.Controls())
        control->setTabStop(false);
    // Reverse of the creation order, and one group of options.
    form.cmdHelp.setTabStop(true);
    form.cmdHelp.setTabIndex(0);
    form.txtNumber.setTabStop(true);
    form.txtNumber.setTabIndex(1);
    form.cmdNext.setTabStop(true);
    form.cmdNext.setTabIndex(2);
    for (int i = 0; i < form.optMode.Count(); ++i) {
        form.optMode(i).setTabStop(true);
        form.optMode(i).setTabIndex(3 + i);
    }
    form.optMode(1).setValue(true);
    form.cmdHelp.SetFocus();
    form.log.clear();
    // Each press goes to the control that has the focus at that moment. Qt delivers Shift+Tab as
    // Key_Backtab, hence the change of key with the modifier.
    auto tab = [&](Qt::KeyboardModifiers modifiers) {
        Control* at = form.ActiveControl();
        driver::pressKey(form, at, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
    };
    // From cmdHelp at 0, four Tabs visit 1, 2, then 4, the ticked option, and wrap to 0. Shift+Tab
    // from 0 wraps back to 4; the options at 3 and 5 are passed over.
    for (int i = 0; i < 4; ++i)
        tab(Qt::NoModifier);
    tab(Qt::ShiftModifier);
    EXPECT_EQ(form.log,
        (Log { "txtNumber_GotFocus", "cmdNext_GotFocus", "optMode_GotFocus(1)", "cmdHelp_GotFocus",
            "optMode_GotFocus(1)" }))
        << "only the ticked option of a group is a tab stop";
}

TEST_F(ControlsTest, MouseEventsReachTheControlUnderThePointerOnly)
{
    frmControls& form = showForm(); // the first option has the focus
    // The right button gives optMode(2) the focus and a MouseDown with button 2, but no Click. A
    // move over a control logs that control's entry alone; Form_MouseMove appears only over the
    // bare background.
    runSteps(form,
        {
            { "shift-click on an option",
                [](auto& f) {
                    driver::pressMouse(f.optMode(0), Qt::LeftButton, Qt::ShiftModifier);
                },
                { "optMode_MouseDown(0) 1 1", "optMode_Click(0)" } },
            { "right button", [](auto& f) { driver::pressMouse(f.optMode(2), Qt::RightButton); },
                { "optMode_GotFocus(2)", "optMode_MouseDown(2) 2 0" } },
            { "pointer over a label", [](auto& f) { driver::moveMouse(f.lblInfo, QPoint(30, 5)); },
                { "lblInfo_MouseMove 30,5" } },
            { "pointer over a button", [](auto& f) { driver::moveMouse(f.cmdNext, QPoint(5, 5)); },
                { "cmdNext_MouseMove" } },
            { "pointer over the background",
                [](auto& f) { driver::moveMouse(f, QPoint(400, 300)); }, { "Form_MouseMove" } },
            { "click on a label", [](auto& f) { driver::pressMouse(f.lblInfo, Qt::LeftButton); },
                { "lblInfo_Click" } },
        });
}

TEST_F(ControlsTest, AListBoxRaisesClickWhenItsSelectionChanges)
{
    frmControls& form = showForm();
    form.lstKeys.AddItem("004209");
    form.lstKeys.AddItem("021202");
    form.lstKeys.AddItem("001001", 0);
    EXPECT_EQ(form.lstKeys.ListCount(), 3);
    EXPECT_EQ(form.lstKeys.List(0), "001001");
    EXPECT_EQ(form.log, Log {});
    form.lstKeys.setListIndex(2);
    EXPECT_EQ(form.log, (Log { "lstKeys_Click 021202" }));
    // Removing a row above the selected one must keep the same entry selected: 021202 moves up a
    // row, and Text still returns it.
    form.lstKeys.RemoveItem(0);
    EXPECT_EQ(form.lstKeys.Text(), "021202");
    form.lstKeys.Clear();
    EXPECT_EQ(form.lstKeys.ListIndex(), -1);

    // Taking the focus selects no row, and Down from none selects the first.
    form.lstKeys.AddItem("004209");
    form.lstKeys.AddItem("021202");
    form.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.isActiveWindow());
    form.log.clear();
    form.lstKeys.SetFocus();
    ASSERT_TRUE(form.lstKeys.widget()->hasFocus());
    EXPECT_EQ(form.lstKeys.ListIndex(), -1);
    EXPECT_EQ(form.log, Log {});
    driver::pressKey(form, &form.lstKeys, Qt::Key_Down);
    EXPECT_EQ(form.lstKeys.ListIndex(), 0);
    EXPECT_EQ(form.log, (Log { "lstKeys_Click 004209" }));
    form.lstKeys.Clear();

    // The list was just emptied, so this covers placing rows as they are added, not reordering
    // existing ones. Equal keys are ordered by what follows them, so the 021202 row ending in 2
    // precedes the one ending in 3.
    form.lstKeys.setSorted(true);
    for (const char* key : { "021202  -  2", "004209  -  1", "021202  -  3", "Abc", "abd" })
        form.lstKeys.AddItem(key);
    std::vector<std::string> rows;
    for (int i = 0; i < form.lstKeys.ListCount(); ++i)
        rows.push_back(form.lstKeys.List(i).toStdString());
    EXPECT_EQ(rows,
        (std::vector<std::string> {
            "004209  -  1", "021202  -  2", "021202  -  3", "Abc", "abd" }));
}

TEST_F(ControlsTest, ASitedWidgetTakesPartInFocusAndTabOrderLikeAnyControl)
{
    frmControls& form = showForm();
    // Wraps a plain QTextEdit as a control of the form. No other call registers it or makes it a
    // tab stop, yet FindControl and Tab both reach it.
    WidgetSite txtQuestion(form, "txtQuestion", new QTextEdit);
    txtQuestion.Move(10, 250, 150, 60);
    EXPECT_EQ(txtQuestion.widget()->geometry(), QRect(10, 250, 150, 60));
    EXPECT_EQ(form.FindControl("txtQuestion"), &txtQuestion);
    txtQuestion.GotFocus = [&] { form.log.push_back("txtQuestion_GotFocus"); };
    form.lstKeys.SetFocus();
    form.log.clear();
    driver::pressKey(form, &form.lstKeys, Qt::Key_Tab);
    EXPECT_EQ(form.log, (Log { "txtQuestion_GotFocus" })) << "created last, so next after the list";
    txtQuestion.setVisible(false);
    EXPECT_FALSE(txtQuestion.Visible());
}

TEST_F(ControlsTest, ControlsAreCollectedInCreationOrderWithTheirIndex)
{
    frmControls& form = showForm();
    std::vector<std::string> names;
    for (Control* control : form.Controls()) {
        names.push_back(control->Name().toStdString()
            + (control->Index() >= 0 ? "(" + std::to_string(control->Index()) + ")" : ""));
    }
    EXPECT_EQ(names,
        (std::vector<std::string> { "lblInfo", "Frame1", "optMode(0)", "optMode(1)", "optMode(2)",
            "optCount(0)", "optCount(1)", "chkTopic(0)", "chkTopic(1)", "chkTopic(2)", "txtNumber",
            "cmdNext", "cmdHelp", "imgLogo", "lstKeys" }));
    EXPECT_EQ(form.FindControl("optMode", 2), &form.optMode(2));
    EXPECT_EQ(form.FindControl("cmdNext"), &form.cmdNext);
    // The list above is flat: optMode(1) stands in it beside Frame1 although Frame1 is its
    // container.
    EXPECT_EQ(form.optMode(1).Container(), &form.Frame1);
}

} // namespace
} // namespace formstest

namespace formstest {
namespace {

// Arrow keys on buttons and check boxes move the focus to the neighbours in tab order, tab stops or
// not, wrapping at both ends; the client-needs pickers' boxes are no tab stops and are still
// reached this way. The GotFocus handler the key reaches sees the key held, as the pickers' focus
// rules read it.
TEST_F(ControlsTest, ArrowKeysOnButtonsAndCheckBoxesMoveTheFocusInTabOrder)
{
    frmControls& form = showForm();
    for (Control* control : form.Controls())
        control->setTabStop(false);
    // The boxes get tab indexes 0 to 2 without being tab stops, and the buttons 3 and 4 as stops,
    // so arrows go round a ring of five while Tab knows just the two buttons.
    for (int i = 0; i < form.chkTopic.Count(); ++i)
        form.chkTopic(i).setTabIndex(i);
    form.cmdNext.setTabIndex(3);
    form.cmdNext.setTabStop(true);
    form.cmdHelp.setTabIndex(4);
    form.cmdHelp.setTabStop(true);
    // Out of the way: what cannot take the focus is passed over.
    form.txtNumber.setEnabled(false);
    form.lstKeys.setEnabled(false);
    // Disabling the frame also takes the optMode options inside it out of the running.
    form.Frame1.setEnabled(false);
    form.optCount(0).setVisible(false);
    form.optCount(1).setVisible(false);

    // Each GotFocus notes whether the key pressed was down as it ran.
    int key = 0;
    auto noteKey = [&](const std::string& name) {
        form.log.push_back(name + (KeyIsDown(key) ? " down" : " up"));
    };
    form.chkTopic.GotFocus = [&](int index) { noteKey("chkTopic(" + std::to_string(index) + ")"); };
    form.cmdNext.GotFocus = [&] { noteKey("cmdNext"); };
    form.cmdHelp.GotFocus = [&] { noteKey("cmdHelp"); };

    // Down and Right go forward, Up and Left back. Down from cmdHelp at 4 wraps to chkTopic(0).
    // Tab from chkTopic(1) skips chkTopic(2), and Shift+Tab from cmdNext wraps to cmdHelp, the
    // only other stop. That last press appears twice, to find both Tab and Shift held.
    const struct {
        Control* from;
        Qt::Key pressed;
        bool shift;
        int held; // the key that GotFocus finds down
        const char* reached;
    } cases[] = {
        { &form.chkTopic(2), Qt::Key_Down, false, vbKeyDown, "cmdNext down" },
        { &form.cmdNext, Qt::Key_Up, false, vbKeyUp, "chkTopic(2) down" },
        { &form.chkTopic(2), Qt::Key_Left, false, vbKeyLeft, "chkTopic(1) down" },
        { &form.chkTopic(1), Qt::Key_Right, false, vbKeyRight, "chkTopic(2) down" },
        { &form.chkTopic(0), Qt::Key_Up, false, vbKeyUp, "cmdHelp down" },
        { &form.cmdHelp, Qt::Key_Down, false, vbKeyDown, "chkTopic(0) down" },
        { &form.cmdHelp, Qt::Key_Right, false, vbKeyRight, "chkTopic(0) down" },
        // Tab goes by the tab stops only.
        { &form.chkTopic(1), Qt::Key_Tab, false, vbKeyTab, "cmdNext down" },
        { &form.cmdNext, Qt::Key_Backtab, true, vbKeyTab, "cmdHelp down" },
        { &form.cmdNext, Qt::Key_Backtab, true, vbKeyShift, "cmdHelp down" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from->Name().toStdString() + std::to_string(c.from->Index()) + " key "
            + std::to_string(c.pressed) + " held " + std::to_string(c.held));
        c.from->SetFocus();
        key = c.held;
        form.log.clear();
        if (c.shift)
            driver::keyDown(c.from->widget(), Qt::Key_Shift, Qt::ShiftModifier);
        driver::pressKey(form, c.from, c.pressed, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
        if (c.shift)
            driver::keyUp(c.from->widget(), Qt::Key_Shift);
        EXPECT_EQ(form.log, (Log { c.reached }));
        // The focus moved between press and release, and the release must still be recorded; a key
        // left down would mislead later cases.
        EXPECT_FALSE(KeyIsDown(key)) << "released after the press";
    }
}

} // namespace
} // namespace formstest
