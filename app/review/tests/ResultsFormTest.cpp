// The results form offscreen: loading, activation and the highlight, the page keys, the ways on
// (review, study aids, main menu, help, close box) and how it paints.
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/frmPleaseWait.h"
#include "app/core/tests/QtPrinters.h"
#include "app/review/frmStudyAids.h"
#include "app/review/frmTestResults.h"
#include "app/review/tests/ResultsFormFixture.h"
#include "app/testing/frmQuestions.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MessagePresenter.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"
#include "testsupport/Pixels.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;
using testsupport::pixels::countPixels;
using testsupport::pixels::isDark;

namespace {

// The distance one page key is expected to scroll the report, in the units of ScrollTop.
constexpr int kStep = 4950;
const QString kNoWeakCategories = QStringLiteral(
    "You have scored above 85% in every category.  Therefore a custom study aids list was not "
    "generated. If you would like to view the complete list of study aids, click OK and then "
    "click All Study Aids.");

// The one highlighted command button (Selected and red), or "" when none is; "several" when more
// than one is.
QString highlighted(const Form& form)
{
    // Focus is not consulted here, only the look of the buttons, so a test can tell a focused
    // button from a highlighted one. A wrong colour is reported without ending the search.
    QString found;
    for (Control* control : form.Controls()) {
        auto* button = dynamic_cast<CommandButton*>(control);
        if (!button || !button->Selected())
            continue;
        EXPECT_EQ(button->ForeColor(), 255) << button->Name().toStdString();
        found = found.isEmpty() ? button->Name() : QStringLiteral("several");
    }
    return found;
}

// The box of characters from to to of a view, in the coordinates of its form.
QRect boxOf(const RichTextView& view, int from, int to)
{
    // The cast holds only while the view's widget is a QTextEdit. Both positions have to lie on
    // one line, because the bottom edge is taken from the start position alone.
    auto& edit = *static_cast<QTextEdit*>(view.widget());
    QTextCursor cursor(edit.document());
    cursor.setPosition(from);
    const QRect start = edit.cursorRect(cursor);
    cursor.setPosition(to);
    const QRect end = edit.cursorRect(cursor);
    // cursorRect answers in viewport coordinates. Adding the viewport's place in the edit and the
    // edit's place in its window makes the box fit an image of the whole form.
    return QRect(start.topLeft(), QPoint(end.left(), start.bottom()))
        .translated(
            edit.viewport()->pos() + view.widget()->mapTo(view.widget()->window(), QPoint()));
}

// Answers every box with OK and records its text: the question form that a review opens may ask
// things of its own, which are not this form's business.
class AnsweringPresenter : public MessagePresenter {
public:
    int message(const QString& text, int, const QString&) override
    {
        texts.push_back(text);
        return vbOK;
    }
    QString input(const QString&, const QString&, const QString&) override { return QString(); }
    std::vector<QString> texts;
};

// Records the test state each time the question form is shown.
class QuestionFormWatcher : public QObject {
public:
    // A copy of the flags at the moment of showing, so that later changes to the shared state
    // cannot blur what the question form found when it appeared.
    struct Seen {
        bool reviewAnswers;
        bool reviewIncorrect;
        bool resultsLoaded;
    };
    // Installed on the application, the filter sees the events of other objects too, so the cast
    // picks out the question form. Returning false lets the event go on to its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && dynamic_cast<frmQuestions*>(watched)) {
            const TestState& s = testState();
            seen.push_back({ s.gbReviewAnswers, s.gbReviewIncorrect,
                LoadedForm<frmTestResults>() != nullptr });
        }
        return false;
    }
    std::vector<Seen> seen;
};

} // namespace

// Runs the form through different scores. The percentage is rounded with halves going up: 1 of 8
// is 12.5 and shows as 13, while 0 of 0 shows as 0 instead of dividing by zero. Review Incorrect
// is disabled only for 5 of 5, the one case where every question was answered correctly; the empty
// test keeps it enabled.
TEST_F(ResultsFormTest, LoadSetsTitleScoreLineAndReviewIncorrect)
{
    struct Case {
        int mode;
        int questions;
        int correct;
        const char* title;
        const char* score;
        bool reviewIncorrect;
    };
    const Case cases[] = {
        { kPretest, 3, 2, "Pretest Results", "You scored 2 out of 3 (67%)", true },
        { kTest, 8, 1, "Test Results", "You scored 1 out of 8 (13%)", true },
        { kReview, 5, 5, "Test Results", "You scored 5 out of 5 (100%)", false },
        { kBookmark, 0, 0, "Test Results", "You scored 0 out of 0 (0%)", true },
        // Rounded up to 100 percent, with one incorrect answer to review.
        { kTest, 200, 199, "Test Results", "You scored 199 out of 200 (100%)", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        finishTest(c.mode, c.questions, c.correct);
        frmTestResults& form = show();
        EXPECT_EQ(form.Caption(), AppTitle());
        EXPECT_TRUE(form.Enabled());
        EXPECT_EQ(form.lblTestResults.Caption(), c.title);
        EXPECT_EQ(form.lblResultsOutOF.Caption(), c.score);
        EXPECT_EQ(form.cmdReviewIncorrect.Enabled(), c.reviewIncorrect);
        // The text is split at its own line breaks. If the view counts more lines than that, a
        // line was too wide and wrapped, which would break the report's columns.
        const QStringList lines = form.txtResults.Text().split('\n');
        EXPECT_EQ(lines.first(), QString(58, ' ') + "Questions Correct   %");
        EXPECT_EQ(form.txtResults.LineCount(), lines.size()) << "a report line wraps in the view";
        // Each case ends without a loaded form, so the next show() has to load one from the new
        // test state.
        UnloadForm<frmTestResults>();
        destroyUnloaded();
    }
}

// Each activation gives Review All the focus and the highlight; the first focus Main Menu gets
// afterwards leaves it normal.
TEST_F(ResultsFormTest, ActivationFocusesReviewAll)
{
    // With 3 of 3 correct, Review Incorrect is disabled, so the focus order is tried with that
    // button both available and not.
    for (int correct : { 2, 3 }) {
        SCOPED_TRACE(correct);
        finishTest(kTest, 3, correct);
        frmTestResults& form = show();
        EXPECT_EQ(form.cmdReviewIncorrect.Enabled(), correct < 3);
        for (int activation = 1; activation <= 2; ++activation) {
            SCOPED_TRACE(activation);
            EXPECT_EQ(form.ActiveControl(), &form.cmdReviewAll);
            EXPECT_EQ(highlighted(form), "cmdReviewAll");
            // The highlight stays on Review All although Main Menu has the focus. Only after Print
            // has had its turn does focusing Main Menu highlight it, and the second activation has
            // to start this sequence anew.
            form.cmdMainMenu.SetFocus();
            EXPECT_EQ(highlighted(form), "cmdReviewAll");
            form.cmdPrint.SetFocus();
            EXPECT_EQ(highlighted(form), "cmdPrint");
            form.cmdMainMenu.SetFocus();
            EXPECT_EQ(highlighted(form), "cmdMainMenu");
            // The report is no command button, so giving it the focus has to leave every button
            // normal.
            form.txtResults.SetFocus();
            EXPECT_EQ(highlighted(form), "");
            // Another form takes the activation and gives it back.
            ShowForm<frmPleaseWait>();
            UnloadForm<frmPleaseWait>();
        }
        UnloadForm<frmTestResults>();
        destroyUnloaded();
    }
}

// Presses the page keys with the focus on buttons and on the report itself. The expected positions
// are one step away, cut off at the top and at the bottom: from 990, Page Up would reach -3960 and
// stops at 0.
TEST_F(ResultsFormTest, PageKeysMoveTheReportByOneStepFromAnyFocus)
{
    finishTest(kTest, 3, 2);
    frmTestResults& form = show();
    RichTextView& report = form.txtResults;
    // A value far past the end is cut to the last possible position, and reading it back gives the
    // bottom for this report and view size.
    report.setScrollTop(1000000);
    const int bottom = report.ScrollTop();
    // The cases go as far as 2 * kStep, 9900. In a shorter report that position would be cut to
    // the bottom and the expected values would no longer hold.
    ASSERT_GT(bottom, 2 * kStep) << "the report is too short to show the steps";

    struct Case {
        Control* focus;
        int from;
        Qt::Key key;
        int expected;
    };
    const Case cases[] = {
        { &form.cmdPrint, 0, Qt::Key_PageDown, kStep },
        { &report, kStep, Qt::Key_PageDown, 2 * kStep },
        { &form.cmdReviewAll, 2 * kStep, Qt::Key_PageUp, kStep },
        { &report, kStep, Qt::Key_PageUp, 0 },
        { &report, 990, Qt::Key_PageUp, 0 },
        { &form.cmdHelp, bottom - 990, Qt::Key_PageDown, bottom },
        { &report, bottom, Qt::Key_PageDown, bottom },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.focus->Name().toStdString() << " " << c.from);
        c.focus->SetFocus();
        // Set after the focus change, so that the key press starts from this position whatever the
        // focus change did to the view.
        report.setScrollTop(c.from);
        driver::pressKey(form, c.focus, c.key);
        EXPECT_EQ(report.ScrollTop(), c.expected);
    }

    // One step from the top and more than one from the bottom, so a move in either direction would
    // show. The position is checked after each key, as a move down and one up would cancel out.
    report.setScrollTop(kStep);
    report.setVisible(false);
    for (Qt::Key key : { Qt::Key_PageDown, Qt::Key_PageUp }) {
        driver::pressKey(form, &form.cmdPrint, key);
        EXPECT_EQ(report.ScrollTop(), kStep) << "the hidden report does not move";
    }
}

// Clicks both review buttons and checks the state twice: as the question form saw it on being
// shown, and as it stands after the click. The results form has to be loaded at the first moment
// and gone at the second.
TEST_F(ResultsFormTest, ReviewButtonsOpenTheQuestionFormInReview)
{
    AnsweringPresenter answering;
    setMessagePresenter(&answering);
    QuestionFormWatcher watcher;
    qApp->installEventFilter(&watcher);
    struct Case {
        // Pointers to members, because every round works on a newly shown form and the table is
        // built before there is one.
        CommandButton frmTestResults::*button;
        bool incorrectOnly;
    };
    const Case cases[] = { { &frmTestResults::cmdReviewAll, false },
        { &frmTestResults::cmdReviewIncorrect, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.incorrectOnly);
        // A finished resumed test, left on its last question.
        finishTest(kBookmark, 3, 2);
        watcher.seen.clear();
        answering.texts.clear();
        frmTestResults& form = show();
        driver::click(form.*c.button);

        // Exactly one showing is expected. The check ends the test on failure, which also protects
        // the access to seen[0] below.
        ASSERT_EQ(watcher.seen.size(), 1u);
        EXPECT_TRUE(watcher.seen[0].reviewAnswers);
        EXPECT_EQ(watcher.seen[0].reviewIncorrect, c.incorrectOnly);
        EXPECT_TRUE(watcher.seen[0].resultsLoaded) << "shown before this form goes";
        EXPECT_EQ(LoadedForm<frmTestResults>(), nullptr);
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        EXPECT_TRUE(testState().gbReviewAnswers);
        EXPECT_EQ(testState().gbReviewIncorrect, c.incorrectOnly);
        // These details are checked for Review All only. finishTest left giCurQuestion at 3, so
        // finding 1 here proves that the review moved it.
        if (!c.incorrectOnly) {
            const frmQuestions* questions = LoadedForm<frmQuestions>();
            ASSERT_NE(questions, nullptr);
            EXPECT_EQ(testState().giCurQuestion, 1) << "the review starts at the first question";
            EXPECT_TRUE(questions->cmdResults.Visible() && questions->cmdResults.Enabled());
            EXPECT_TRUE(answering.texts.empty());
        }
        // Ends the program when forms are still loaded; the reset after it lets the next round
        // load forms again in the same process.
        if (Forms.Count() > 0)
            End();
        App.resetAfterEnd();
        destroyUnloaded();
    }
    qApp->removeEventFilter(&watcher);
}

// Covers both study aid buttons with and without a weak topic group. The custom list needs one: 2
// of 3 correct is 67%, while 3 of 3 leaves nothing to list and brings up a message box. The
// complete list opens either way.
TEST_F(ResultsFormTest, StudyAidButtons)
{
    struct Case {
        int correct; // of 3: with 2, the first topic group is weak
        CommandButton frmTestResults::*button;
        bool opens;
        bool showAll;
    };
    const Case cases[] = {
        { 2, &frmTestResults::cmdStudyAids, true, false },
        { 3, &frmTestResults::cmdStudyAids, false, false },
        { 3, &frmTestResults::cmdShowAllStudyAids, true, true },
        { 2, &frmTestResults::cmdShowAllStudyAids, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.correct << " " << c.showAll);
        testState() = TestState {};
        // Starts as the opposite of the value expected after the click, so the check passes only
        // if the click itself sets the flag.
        testState().gbShowAllStudyAids = !c.showAll;
        finishTest(kTest, 3, c.correct);
        presenter.clear();
        frmTestResults& form = show();
        if (!c.opens)
            presenter.answer(vbOK);
        driver::click(form.*c.button);

        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        // Once the study aids have opened, the results form is unloaded, so this branch looks at
        // the loaded forms and the shared state and leaves the reference form alone.
        if (c.opens) {
            EXPECT_NE(LoadedForm<frmStudyAids>(), nullptr);
            EXPECT_EQ(LoadedForm<frmTestResults>(), nullptr);
            EXPECT_EQ(testState().gbShowAllStudyAids, c.showAll);
            EXPECT_TRUE(presenter.boxes().empty());
        } else {
            ASSERT_EQ(presenter.boxes().size(), 1u);
            EXPECT_EQ(presenter.boxes()[0].text, kNoWeakCategories);
            EXPECT_EQ(presenter.boxes()[0].style, vbInformation);
            EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
            EXPECT_EQ(LoadedForm<frmStudyAids>(), nullptr);
            // Comparing addresses shows that the same form stayed loaded, not a new one, and has
            // to hold before form is used below.
            ASSERT_EQ(LoadedForm<frmTestResults>(), &form);
            EXPECT_EQ(form.ActiveControl(), &form.cmdStudyAids);
            EXPECT_EQ(highlighted(form), "cmdStudyAids") << "the button keeps its look";
            EXPECT_FALSE(testState().gbSkipHighlight);
        }
        // Either form may be the one still loaded here, depending on the case, so both are
        // unloaded.
        UnloadForm<frmStudyAids>();
        UnloadForm<frmTestResults>();
        destroyUnloaded();
    }
}

// The study-aid form shows the results again as a fresh form: the report and the weak groups
// follow the test state as it is then.
TEST_F(ResultsFormTest, ShowingTheResultsAgainRebuildsTheReport)
{
    finishTest(kTest, 3, 2);
    driver::click(show().cmdStudyAids);
    ASSERT_NE(LoadedForm<frmStudyAids>(), nullptr);
    // One weak entry gives an upper bound of 1, and none gives 0. Question 3 is also the only one
    // of its process step and its needs category, yet only the topic group counts here.
    EXPECT_EQ(UBound(testState().gsWeakCategories), 1);

    // finishTest gave question 3 the wrong answer "3"; "2" is the correct one, which raises the
    // score from 2 to 3 of 3.
    testState().gsUserAnswers[3] = QStringLiteral("2");
    frmTestResults& again = show();
    EXPECT_EQ(again.lblResultsOutOF.Caption(), "You scored 3 out of 3 (100%)");
    EXPECT_EQ(UBound(testState().gsWeakCategories), 0);
    EXPECT_FALSE(again.cmdReviewIncorrect.Enabled());
    presenter.answer(vbOK);
    driver::click(again.cmdStudyAids);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].text, kNoWeakCategories);
}

// Declines both questions first and checks that form and test state survive, then tries help and
// the mouse pointer. Accepting the return to the main menu comes last, because it unloads the form
// the earlier steps need.
TEST_F(ResultsFormTest, MainMenuHelpCloseBoxAndPointer)
{
    finishTest(kTest, 3, 2);
    frmTestResults& form = show();

    presenter.answer(vbNo);
    driver::click(form.cmdMainMenu);
    presenter.answer(vbNo);
    // QWidget::close sends the window a close event, as its close box does, so the form can ask
    // and refuse.
    static_cast<QWidget&>(form).close();
    ASSERT_EQ(presenter.boxes().size(), 2u);
    EXPECT_EQ(presenter.boxes()[0].text, "Are you sure you want to return to the Main Menu?");
    EXPECT_EQ(presenter.boxes()[1].text, "           Are you sure you want to exit?");
    EXPECT_EQ(LoadedForm<frmTestResults>(), &form);
    EXPECT_EQ(testState().giNumQuestions, 3);

    driver::click(form.cmdHelp);
    ASSERT_EQ(help.calls().size(), 1u);
    EXPECT_EQ(help.calls()[0].form, &form);
    EXPECT_TRUE(help.calls()[0].file.endsWith("PRAVORN5281.chm"));

    // The strip behind the buttons and the form's background bring the default pointer back.
    Screen.setMousePointer(vbHourglass);
    driver::moveMouse(form.lblLowerMenu, { 4, 4 });
    EXPECT_EQ(Screen.MousePointer(), vbDefault);
    // The first move has already restored the default pointer, so the hourglass has to be set
    // again for the second check to prove anything.
    Screen.setMousePointer(vbHourglass);
    driver::moveMouse(form, { 4, 4 });
    EXPECT_EQ(Screen.MousePointer(), vbDefault);

    presenter.answer(vbYes);
    driver::click(form.cmdMainMenu);
    EXPECT_EQ(LoadedForm<frmTestResults>(), nullptr);
    EXPECT_NE(LoadedForm<frmMM>(), nullptr);
    // The count was still 3 after the declined question, so it is the accepted return that clears
    // the finished test.
    EXPECT_EQ(testState().giNumQuestions, 0);
}

TEST_F(ResultsFormTest, PaintsTitleScoreLineAndTheBoldHeadingLine)
{
    finishTest(kPretest, 3, 2);
    frmTestResults& form = show();
    const QImage image = driver::renderedPng(form, "frmTestResults.png");
    ASSERT_FALSE(image.isNull());
    for (const Control* label : { &form.lblTestResults, &form.lblResultsOutOF }) {
        // The label's geometry is relative to its parent and serves as image coordinates
        // unchanged, which fits only while the label sits directly on the form.
        const QRect box = label->widget()->geometry();
        EXPECT_GT(countPixels(image, box, isDark), 150) << label->Name().toStdString();
    }

    // The same heading line drawn plain has clearly less ink.
    RichTextView& report = form.txtResults;
    // The first line is the heading: 58 spaces and 21 characters of text, so its line break is
    // found at index 79.
    const int lineEnd = static_cast<int>(report.Text().indexOf('\n'));
    // Measured while the line is still bold and used for both counts, so that the two numbers
    // cover the same area.
    const QRect heading = boxOf(report, 0, lineEnd);
    const int bold = countPixels(image, heading, isDark);
    report.setSelStart(0);
    report.setSelLength(lineEnd);
    report.setSelBold(false);
    const int plain = countPixels(driver::render(form), heading, isDark);
    // Without this lower limit an empty plain rendering would let almost any bold count pass the
    // comparison below, which asks for over 20% more dark pixels: with 100 plain, at least 121
    // bold.
    EXPECT_GT(plain, 50);
    EXPECT_GT(bold, plain * 1.2) << bold << " against " << plain;
}
