// The question form's keys (scrolling the rationale, digits for options and check boxes) and the
// highlight that follows the focus over its buttons.
#include "app/core/FormHelpers.h"
#include "app/core/TestState.h"
#include "app/core/tests/QtPrinters.h"
#include "app/testing/frmQuestions.h"
#include "app/testing/tests/QuestionFormTest.h"
#include "testsupport/FormDriver.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

const QString kCheckBoxes = QStringLiteral(
    "<html><body><form><input type=\"checkbox\" name=\"1\">a<input type=\"checkbox\" name=\"2\">b"
    "<input type=\"checkbox\" name=\"3\">c<input type=\"checkbox\" name=\"4\">d<input "
    "type=\"checkbox\" name=\"5\">e<input type=\"checkbox\" name=\"6\">f</form></body></html>");

const std::vector<BankItem> kBank = {
    { "001001", "Which action comes first?" },
    { "001002", kCheckBoxes, "N1:2,5" },
    { "001003", "Which finding is expected?", "2", "Because.",
        { "A. Pallor", "B. Mild edema", "C. Fever" } },
};

// Keys go where the user's keys go: to the control that has the focus, the form seeing them first.
void press(frmQuestions& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    driver::pressKey(form, form.ActiveControl(), key, modifiers);
}

// Page Down and Page Up scroll the rationale by 1860 twips while it is visible.
TEST_F(QuestionFormTest, PageKeysScrollAVisibleRationale)
{
    openBank(kBank);
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    QString longText;
    for (int line = 1; line <= 80; ++line)
        longText += QStringLiteral("Line %1 of the rationale.\r\n").arg(line);
    form.txtRationale.setText(longText);

    const struct {
        bool visible;
        Qt::Key key;
        int expected;
    } cases[] = {
        { true, Qt::Key_PageDown, 1860 },
        { true, Qt::Key_PageDown, 3720 },
        { true, Qt::Key_PageUp, 1860 },
        { false, Qt::Key_PageDown, 1860 },
        { false, Qt::Key_PageUp, 1860 },
        { true, Qt::Key_PageUp, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visible << " " << c.key);
        form.txtRationale.setVisible(c.visible);
        press(form, c.key);
        EXPECT_EQ(form.txtRationale.ScrollTop(), c.expected);
    }
}

// On a check-box item a digit of the main keyboard up to the number of boxes toggles that box and
// moves the focus to Next; any other digit, and the keypad's, do nothing.
TEST_F(QuestionFormTest, DigitsOnACheckBoxItemMoveTheFocusToNext)
{
    openBank(kBank);
    startTest(kTest, { "001002" });
    frmQuestions& form = load();
    form.QuillonQuestion.setVisible(true);
    form.Show();
    // Counting the page's boxes belongs to the alternate item's display.
    testState().giNumAnswerBoxes = 6;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool toNext;
    } cases[] = {
        { Qt::Key_6, Qt::NoModifier, true },
        { Qt::Key_1, Qt::NoModifier, true },
        { Qt::Key_7, Qt::NoModifier, false },
        { Qt::Key_0, Qt::NoModifier, false },
        { Qt::Key_6, Qt::KeypadModifier, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.modifiers);
        form.txtNoFocus.SetFocus();
        ASSERT_EQ(form.ActiveControl(), &form.txtNoFocus);
        press(form, c.key, c.modifiers);
        const Control* expected
            = c.toNext ? static_cast<Control*>(&form.cmdNext) : &form.txtNoFocus;
        EXPECT_EQ(form.ActiveControl(), expected);
    }
}

// On a classic item a digit selects the option of its number and stores it, when that option is
// shown: an item of three options hides the fourth, which no key can choose. Other digits select
// nothing.
TEST_F(QuestionFormTest, DigitsOnAClassicItemSelectThatOption)
{
    openBank(kBank);
    const struct {
        const char* key;
        Qt::Key digit;
        Qt::KeyboardModifiers modifiers;
        int selected; // -1 for none
    } cases[] = {
        { "001001", Qt::Key_3, Qt::NoModifier, 2 },
        { "001001", Qt::Key_1, Qt::NoModifier, 0 },
        { "001001", Qt::Key_4, Qt::NoModifier, 3 },
        { "001001", Qt::Key_5, Qt::NoModifier, -1 },
        { "001001", Qt::Key_3, Qt::KeypadModifier, -1 },
        { "001003", Qt::Key_3, Qt::NoModifier, 2 },
        { "001003", Qt::Key_4, Qt::NoModifier, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.digit << " " << c.modifiers);
        startTest(kTest, { QString::fromLatin1(c.key) });
        frmQuestions& form = show();
        press(form, c.digit, c.modifiers);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(form.optAnswer(i).Value(), i == c.selected) << i;
        EXPECT_EQ(storedAnswer(), c.selected < 0 ? QString() : QString::number(c.selected + 1));
        EXPECT_FALSE(form.bSilentSelect);
        close();
    }
}

// Which buttons take the highlight when they get the focus.
TEST_F(QuestionFormTest, TheHighlightFollowsTheFocusOverTheButtons)
{
    openBank(kBank);
    startTest(kReview, { "001001" });
    frmQuestions& form = show();
    using Button = CommandButton frmQuestions::*;
    const struct {
        Button button;
        bool activatePending;
        bool previousEnabled;
        bool highlighted;
    } cases[] = {
        { &frmQuestions::cmdHelp, false, true, true },
        { &frmQuestions::cmdMainMenu, true, true, true },
        { &frmQuestions::cmdNext, false, true, true },
        { &frmQuestions::cmdRationale, false, true, true },
        { &frmQuestions::cmdResults, false, true, true },
        { &frmQuestions::cmdPrevious, false, true, true },
        { &frmQuestions::cmdPrevious, false, false, false },
        { &frmQuestions::cmdCalculator, false, true, true },
        { &frmQuestions::cmdCalculator, true, true, false },
        { &frmQuestions::cmdHints, false, true, true },
        { &frmQuestions::cmdHints, true, true, false },
        { &frmQuestions::cmdCheckAnswer, false, true, false },
        { &frmQuestions::cmdBookmark, false, true, false },
    };
    for (const auto& c : cases) {
        CommandButton& button = form.*c.button;
        SCOPED_TRACE(testing::Message()
            << button.Name().toStdString() << " " << c.activatePending << " " << c.previousEnabled);
        form.txtNoFocus.SetFocus();
        testState().gbSkipHighlight = false;
        HighlightCommandButton(form, nullptr, true);
        form.bActivatePending = c.activatePending;
        form.cmdPrevious.setEnabled(c.previousEnabled);
        button.GotFocus();
        EXPECT_EQ(button.Selected(), c.highlighted);
        EXPECT_EQ(button.ForeColor(), c.highlighted ? 255 : 0);
    }
    form.bActivatePending = false;
}

} // namespace
