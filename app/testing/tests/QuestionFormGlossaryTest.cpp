// Glossary words under the pointer: a click looks the word up and opens the glossary-term pop-up
// beside it, the pointer turns into the hand over a word.
#include "app/core/Databases.h"
#include "app/core/FormHelpers.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/review/frmGlossaryTerm.h"
#include "app/core/tests/QtPrinters.h"
#include "app/testing/frmQuestions.h"
#include "app/testing/tests/QuestionFormTest.h"
#include "platform/dao/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

// What became of a glossary-term pop-up that an action opened.
struct PopUp {
    bool shown = false;
    bool modal = false;
    QString term;
    float left = 0;
    float top = 0;
};

// Runs the action; a pop-up it opens is noted and closed with its Close button.
PopUp popUpOf(const std::function<void()>& action)
{
    PopUp seen;
    QTimer::singleShot(0, [&seen] {
        frmGlossaryTerm* popUp = LoadedForm<frmGlossaryTerm>();
        if (!popUp)
            return;
        seen = { popUp->Visible(), popUp->isModal(), testState().gsFormParam, popUp->Left(),
            popUp->Top() };
        driver::click(popUp->cmdClose);
    });
    action();
    DoEvents();
    EXPECT_EQ(LoadedForm<frmGlossaryTerm>(), nullptr) << "the pop-up closed";
    return seen;
}

// A Review question whose stem and rationale hold the two-word glossary word "pulse rate".
class GlossaryTest : public QuestionFormTest {
protected:
    static constexpr const char* kStem = "The {!gloss}pulse rate{/!gloss} rises.";
    static constexpr int kWordStart = 4; // in "The pulse rate rises."
    static constexpr int kWordEnd = 14;

    frmQuestions& showReview()
    {
        openBank({ { "001001", kStem } },
            { glossaryRows({ "pulse rate", "edema", "cat", "Definition" }) });
        startTest(kReview, { "001001" });
        frmQuestions& form = show();
        EXPECT_EQ(form.txtQuestion.Text(), "The pulse rate rises.");
        return form;
    }

    void showRationale(frmQuestions& form)
    {
        QString text = QString::fromLatin1(kStem);
        form.LoadRationaleText(text);
        form.txtRationale.setVisible(true);
        ASSERT_EQ(form.txtRationale.Text(), "The pulse rate rises.");
    }

    // Where the pop-up goes for a point of a control (twips within it), in twips on the screen.
    static float expectedTop(frmQuestions& form, const Control& control, float y)
    {
        return form.Top() + 580 + std::floor(y / 15 + control.Top()) * 15;
    }
};

// A click on any character of a glossary word passes the whole word, with any button; a click on
// a plain character or beside the text does nothing.
TEST_F(GlossaryTest, AClickOnAGlossaryWordOpensItsTerm)
{
    frmQuestions& form = showReview();
    const QPoint beside(form.txtQuestion.widget()->width() - 20, middleOf(form.txtQuestion, 0).y());
    const struct {
        const char* what;
        QPoint at;
        Qt::MouseButton button;
        bool opens;
    } cases[] = {
        { "first character", middleOf(form.txtQuestion, kWordStart), Qt::LeftButton, true },
        { "blank inside the word", middleOf(form.txtQuestion, 9), Qt::LeftButton, true },
        { "last character", middleOf(form.txtQuestion, kWordEnd - 1), Qt::LeftButton, true },
        { "right button", middleOf(form.txtQuestion, 6), Qt::RightButton, true },
        { "plain character", middleOf(form.txtQuestion, 1), Qt::LeftButton, false },
        { "character after the word", middleOf(form.txtQuestion, kWordEnd + 1), Qt::LeftButton,
            false },
        { "beside the text", beside, Qt::LeftButton, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testState().gsFormParam = QStringLiteral("unchanged");
        const PopUp popUp = popUpOf([&] { driver::pressMouse(form.txtQuestion, c.at, c.button); });
        EXPECT_EQ(popUp.shown, c.opens);
        EXPECT_EQ(testState().gsFormParam, c.opens ? "pulse rate" : "unchanged");
        if (!c.opens)
            continue;
        EXPECT_TRUE(popUp.modal);
        EXPECT_NEAR(popUp.left, form.Left() + 10, 7.5);
        EXPECT_NEAR(popUp.top, expectedTop(form, form.txtQuestion, c.at.y() * 15.0f), 7.5);
    }
    EXPECT_TRUE(presenter.boxes().empty());
    EXPECT_EQ(form.txtQuestion.Text(), "The pulse rate rises.");
}

// A word of the rationale is placed by the point's height less 900 twips, and to the right by the
// point's pixels.
TEST_F(GlossaryTest, AClickInTheRationalePlacesThePopUpAboveThePoint)
{
    frmQuestions& form = showReview();
    showRationale(form);
    const QPoint at = middleOf(form.txtRationale, kWordStart + 2);
    const PopUp popUp = popUpOf([&] { driver::pressMouse(form.txtRationale, at); });
    ASSERT_TRUE(popUp.shown);
    EXPECT_EQ(popUp.term, "pulse rate");
    EXPECT_NEAR(popUp.left, form.Left() + 1720 + at.x() + form.txtRationale.Left(), 7.5);
    EXPECT_NEAR(popUp.top, expectedTop(form, form.txtRationale, at.y() * 15.0f - 900), 7.5);
}

// The hand shows over a glossary word only while the word asks for it, and the default pointer
// comes back over plain text.
TEST_F(GlossaryTest, ThePointerIsTheHandOverAGlossaryWord)
{
    frmQuestions& form = showReview();
    showRationale(form);
    const struct {
        RichTextView* view;
        int position;
        int pointer;
    } cases[] = {
        { &form.txtQuestion, kWordStart, vbCustom },
        { &form.txtQuestion, 1, vbDefault },
        { &form.txtQuestion, kWordEnd - 1, vbCustom },
        { &form.txtRationale, kWordStart + 5, vbCustom },
        { &form.txtRationale, kWordEnd + 2, vbDefault },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view->Name().toStdString() << " " << c.position);
        driver::moveMouse(*c.view, middleOf(*c.view, c.position));
        EXPECT_EQ(Screen.MousePointer(), c.pointer);
        EXPECT_FALSE(testState().gbHandCursor);
    }
}

// The word is looked up as it is, then without "'s" or "s" or with "s" appended; a word found in
// none of its three forms is reported as varied the third time.
TEST_F(GlossaryTest, AGlossaryWordIsLookedUpInThreeForms)
{
    frmQuestions& form = showReview();
    const struct {
        const char* word;
        const char* found; // "" when not found
        const char* message;
    } cases[] = {
        { "Edema", "Edema", "" },
        { "cats", "cat", "" },
        { "cat's", "cat", "" },
        { "Definition", "Definition", "" },
        { "dog", "", "The glossary term 'dogs' cannot be found." },
        { "say \"edema\"", "", "The glossary term 'say \"edema\"s' cannot be found." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        presenter.clear();
        if (*c.message) {
            presenter.answer(vbOK);
        }
        const PopUp popUp = popUpOf(
            [&] { form.ShowGlossaryTerm(QString::fromUtf8(c.word), form.txtQuestion, 600, 300); });
        EXPECT_EQ(popUp.shown, *c.found != '\0');
        if (popUp.shown) {
            EXPECT_EQ(popUp.term, c.found);
            EXPECT_TRUE(presenter.boxes().empty());
            continue;
        }
        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_EQ(presenter.boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(presenter.boxes()[0].style, vbInformation | vbOKOnly);
        EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
    }
}

// A bank without a glossary: the look-up's own box, and nothing more.
TEST_F(GlossaryTest, AGlossaryThatCannotBeReadShowsOnlyTheQueryBox)
{
    frmQuestions& form = showReview();
    CloseDatabases();
    platform::dao::Database::Open((folder() / "pravo5281.mdb").string(), "MS Access;PWD=KORVASTEL")
        .Execute("DROP TABLE glossary");
    ASSERT_TRUE(OpenDatabases());
    presenter.answer(vbOK);
    const PopUp popUp
        = popUpOf([&] { form.ShowGlossaryTerm(QStringLiteral("edema"), form.txtQuestion, 0, 0); });
    EXPECT_FALSE(popUp.shown);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].title, "Querying database");
}

// The text and marker controls leave every button normal when they get the focus.
TEST_F(GlossaryTest, TheTextControlsClearTheButtonHighlight)
{
    frmQuestions& form = showReview();
    for (Control* control :
        { static_cast<Control*>(&form.txtQuestion), static_cast<Control*>(&form.txtRationale),
            static_cast<Control*>(&form.txtCover), static_cast<Control*>(&form.showClickedHere),
            static_cast<Control*>(&form.showCorrectLoc(2)) }) {
        SCOPED_TRACE(control->Name().toStdString());
        testState().gbSkipHighlight = false;
        HighlightCommandButton(form, &form.cmdNext, false);
        ASSERT_TRUE(form.cmdNext.Selected());
        control->GotFocus();
        for (Control* each : form.Controls()) {
            if (auto* button = dynamic_cast<CommandButton*>(each)) {
                EXPECT_FALSE(button->Selected()) << button->Name().toStdString();
            }
        }
    }
}

} // namespace
