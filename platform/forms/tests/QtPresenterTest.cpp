/*
 * Puts up the real message and input boxes and sends real key presses, then checks what is shown,
 * returned and logged as events. A dialog call blocks in an event loop of its own, so each test
 * first sets a zero timer; its callback runs inside that loop, finds the box as the active modal
 * widget, notes what it shows and closes it. Only then does the call return and the test compare.
 */
#include "platform/base/Error.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/SendKeys.h"
#include "platform/forms/tests/TestForms.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace formstest {
namespace {

// The real presenter's dialogs, driven by a timer that answers them once they are up.
class QtPresenterTest : public FormsRuntimeTest {
protected:
    void SetUp() override
    {
        FormsRuntimeTest::SetUp();
        // Null selects the real dialogs. It comes after the base set-up, so that nothing done
        // there can put another presenter in place.
        setMessagePresenter(nullptr);
    }
    void TearDown() override
    {
        // The base class gets its own presenter back before its teardown runs.
        setMessagePresenter(&presenter);
        FormsRuntimeTest::TearDown();
    }
};

TEST_F(QtPresenterTest, MessageBoxStylesShowTheirButtonsIconAndDefault)
{
    struct Case {
        int style;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton press;
        int expected;
    };
    // A style is a sum of button set, icon and default button. Without a default the first button
    // has it, so vbYesNo gives Yes; vbDefaultButton2 moves it to the second, No in Yes/No/Cancel.
    // Both of these cases press another button than the default, so the result must come from the
    // click.
    const std::vector<Case> cases = {
        { vbOKOnly + vbInformation, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Information,
            QMessageBox::Ok, vbOK },
        { vbYesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::NoIcon,
            QMessageBox::No, vbNo },
        { vbYesNoCancel + vbDefaultButton2,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No,
            QMessageBox::NoIcon, QMessageBox::Cancel, vbCancel },
        { vbOKCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::NoIcon,
            QMessageBox::Ok, vbOK },
    };
    for (const Case& c : cases) {
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QString shownTitle;
        // The timer cannot fire before an event loop runs, which is the one inside MsgBox. The
        // captured locals are still alive then, as MsgBox returns only after the box has closed.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->standardButtons();
            shownDefault = box->standardButton(box->defaultButton());
            shownIcon = box->icon();
            shownTitle = box->windowTitle();
            // The click comes last: it closes the box, whose properties must be read before.
            box->button(c.press)->click();
        });
        EXPECT_EQ(MsgBox("text", c.style, "Title"), c.expected) << c.style;
        EXPECT_EQ(shown, c.buttons) << c.style;
        EXPECT_EQ(shownIcon, c.icon) << c.style;
        EXPECT_EQ(shownTitle, "Title");
        EXPECT_EQ(shownDefault, c.defaultButton) << c.style;
    }
}

// A box with a short text is still as wide as its whole title, so that the title bar need not cut
// the program's title short.
TEST_F(QtPresenterTest, BoxesAreWideEnoughForTheirWholeTitle)
{
    const QString title = QStringLiteral("PRAVO-RN 5281 - Individual Version");
    // The title bar has a system font of its own, which may be wider than the font of the box's
    // text.
    const int titleWidth = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont))
                               .horizontalAdvance(title);
    for (const bool input : { false, true }) {
        int width = 0;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            width = box->width();
            // Both kinds of box come through this callback, and the cast tells them apart. Either
            // branch must close the box, or the call that opened it would not return.
            if (auto* message = qobject_cast<QMessageBox*>(box))
                message->button(QMessageBox::Ok)->click();
            else
                qobject_cast<QDialog*>(box)->reject();
        });
        if (input)
            InputBox("N?", title);
        else
            MsgBox("OK.", vbOKOnly, title);
        EXPECT_GT(width, titleWidth) << (input ? "input box" : "message box");
    }
}

TEST_F(QtPresenterTest, InputBoxReturnsTheTextOrEmptyOnCancelAndTheFocusComesBack)
{
    ShowForm<frmA>();
    frmA& form = *LoadedForm<frmA>();
    form.cmdTwo.SetFocus();
    // Drops the events of showing the form and setting the focus, so that the log holds only what
    // the dialogs cause.
    takeEvents();
    for (bool accept : { true, false }) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The second round must show "preset" again, not the text typed in the first.
            EXPECT_EQ(dialog->textValue(), "preset");
            // The text is typed in both rounds, so the empty result on cancel shows that it is
            // dropped.
            dialog->setTextValue("typed");
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        EXPECT_EQ(InputBox("Password?", "Title", "preset"), accept ? "typed" : "");
    }
    // One event for each dialog: the focus returns to the button after accepting and after
    // cancelling alike.
    EXPECT_EQ(takeEvents(),
        (std::vector<std::string> { "frmA.cmdTwo_GotFocus", "frmA.cmdTwo_GotFocus" }));
}

TEST_F(QtPresenterTest, SendKeysTypesIntoTheFocusedControlAndTabsOn)
{
    ShowForm<frmA>();
    frmA& form = *LoadedForm<frmA>();
    form.txtInput.SetFocus();
    takeEvents();
    // The text goes "a", "ab", back to "a", then "ac", before Tab moves the focus on.
    SendKeys("ab{BS}c{TAB}", true);
    EXPECT_EQ(form.txtInput.Text(), "ac");
    EXPECT_EQ(form.ActiveControl(), &form.cmdOne) << "Tab wraps to the first tab stop";
    // KeyDown carries the key's code and KeyPress the character, so "a" gives 65 and then 97;
    // Backspace is 8 in both. Tab logs neither, only the focus arriving at the next control.
    EXPECT_EQ(takeEvents(),
        (std::vector<std::string> { "frmA.txtInput_KeyDown 65", "frmA.txtInput_KeyPress 97",
            "frmA.txtInput_KeyDown 66", "frmA.txtInput_KeyPress 98", "frmA.txtInput_KeyDown 8",
            "frmA.txtInput_KeyPress 8", "frmA.txtInput_KeyDown 67", "frmA.txtInput_KeyPress 99",
            "frmA.cmdOne_GotFocus" }));
    // An unknown name in braces is an error, not text to type.
    EXPECT_THROW(SendKeys("{NOSUCHKEY}"), platform::base::Error);
}

} // namespace
} // namespace formstest
