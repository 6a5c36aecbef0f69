/*
 * Checks what MsgBox and InputBox pass to the presenter, what they return, and how the focus comes
 * back after a box. Answers are queued on the presenter first and used up in that order, and the
 * boxes shown can be read back from boxes().
 */
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/tests/TestForms.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace formstest {
namespace {

class MessageBoxTest : public FormsRuntimeTest {
protected:
    // The title is set after the base class has set up and cleared before it tears down, so it
    // lasts for one test.
    void SetUp() override
    {
        FormsRuntimeTest::SetUp();
        App.setTitle("Application Title");
    }
    void TearDown() override
    {
        App.setTitle(QString());
        FormsRuntimeTest::TearDown();
    }
};

TEST_F(MessageBoxTest, BoxesCarryTheApplicationTitleUnlessGivenOneAndReturnTheAnswers)
{
    presenter.answer(vbNo);
    presenter.answer(vbCancel);
    presenter.answerInput("secret ");
    presenter.answerInput(""); // Cancel
    EXPECT_EQ(MsgBox("           Are you sure you want to exit?", vbYesNo), vbNo);
    EXPECT_EQ(MsgBox("Own number?", vbOKCancel + vbInformation + vbDefaultButton2, "Own title"),
        vbCancel);
    EXPECT_EQ(InputBox("Please enter your bookmark password.", "", ""), "secret ");
    // The empty answer stands for Cancel, and the result is then empty rather than the default
    // text "default".
    EXPECT_EQ(InputBox("Again?", "Other", "default"), "");

    const auto& boxes = presenter.boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, "           Are you sure you want to exit?");
    EXPECT_EQ(boxes[0].style, vbYesNo);
    EXPECT_EQ(boxes[0].title, "Application Title");
    EXPECT_EQ(boxes[1].style, vbOKCancel + vbInformation + vbDefaultButton2);
    EXPECT_EQ(boxes[1].title, "Own title");
    EXPECT_TRUE(boxes[2].input);
    EXPECT_EQ(boxes[2].title, "Application Title");
    EXPECT_EQ(boxes[3].title, "Other");
    EXPECT_EQ(boxes[3].defaultText, "default");
}

// The skip-highlight protocol: a handler sets a flag before its box; the focus that comes back to
// the button raises its GotFocus, which swallows the flag.
TEST_F(MessageBoxTest, TheFocusReturnsToTheButtonAndItsGotFocusIsRaised)
{
    ShowForm<frmA>();
    frmA& form = *LoadedForm<frmA>();
    // Done before the handler below is assigned, so this focus is logged by the form and not
    // counted as a highlight.
    form.cmdTwo.SetFocus();
    bool skipHighlight = false;
    int highlights = 0;
    // Replaces the form's own handler, which is why the log at the end holds a single
    // cmdTwo_GotFocus although the focus returns twice more.
    form.cmdTwo.GotFocus = [&] {
        if (skipHighlight)
            skipHighlight = false;
        else
            ++highlights;
    };
    form.cmdTwo.Click = [&] {
        skipHighlight = true;
        MsgBox("Are you sure you want to return to the Main Menu?", vbYesNo);
    };
    presenter.answer(vbNo);
    // Runs Click, the box and the returning focus before it goes on to the checks.
    form.cmdTwo.setValue(true);
    EXPECT_FALSE(skipHighlight) << "GotFocus after the box swallowed the flag";
    EXPECT_EQ(highlights, 0);
    EXPECT_EQ(form.ActiveControl(), &form.cmdTwo);
    // Qt gives a widget the keyboard focus just while its window is active, so this is not
    // demanded when the desktop left the window inactive.
    EXPECT_TRUE(form.cmdTwo.widget()->hasFocus() || !form.isActiveWindow());

    presenter.answer(vbOK);
    MsgBox("plain");
    EXPECT_EQ(highlights, 1) << "without the flag the returning focus highlights";
    EXPECT_EQ(takeEvents(),
        (std::vector<std::string> {
            "frmA.Load", "frmA.Activate", "frmA.cmdOne_GotFocus", "frmA.cmdTwo_GotFocus" }));
}

TEST_F(MessageBoxTest, ABoxNobodyExpectedFailsTheTest)
{
    // Turns the presenter's failure into a pass, and fails if no such failure is raised.
    EXPECT_NONFATAL_FAILURE(MsgBox("surprise"), "unexpected message box: \"surprise\"");
    EXPECT_NONFATAL_FAILURE(InputBox("what?"), "unexpected input box");
    presenter.clear();
}

} // namespace
} // namespace formstest
