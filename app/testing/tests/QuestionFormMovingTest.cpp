// Moving through a test on the question form: the warning for an unanswered question, the end of a
// test, the end of a review with its retry of the incorrect questions, the review of the incorrect
// answers of a finished test, the main menu, the answer Next reads from an alternate item's page,
// and the hint, rationale, answer-check and calculator buttons.
#include "app/core/BookmarkStore.h"
#include "app/core/Databases.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/frmPleaseWait.h"
#include "app/core/tests/QtPrinters.h"
#include "app/review/frmTestResults.h"
#include "app/testing/Calculator.h"
#include "app/testing/frmQuestions.h"
#include "app/testing/tests/QuestionFormTest.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

// Boxes are compared with these prompts by whole-text equality, so the double spaces between
// sentences and the trailing blanks of kAllCorrect count. A change of wording in the form has to
// be made here too.
const QString kUnanswered = QStringLiteral(
    "You have not answered this question. If you choose to continue, you will not be able to "
    "return to this question. Do you still wish to continue?  Click Yes to continue, No to "
    "answer this question.");
const QString kCompleted = QStringLiteral(
    "You have completed your test.  Click OK to review your results or CANCEL to return to the "
    "test.");
const QString kRetryOffered = QStringLiteral(
    "You have answered all the Review questions.  Click YES to go to the Main Menu.  Click NO to "
    "retry the questions you answered incorrectly.  Click CANCEL to return to the Review.");
const QString kRetryDone
    = QStringLiteral("You have answered all the Review questions.  Click YES to go to the Main "
                     "Menu.  Click NO to return to the Review.");
const QString kAllCorrect
    = QStringLiteral("All of the questions have been answered correctly.  Click YES to go to the "
                     "Main Menu.  Click NO to return to the first question.  ");
const QString kMainMenu = QStringLiteral("Are you sure you want to return to the Main Menu?");
const QString kMainMenuInTest
    = QStringLiteral("Are you sure you want to return to the Main Menu?  (If you have not "
                     "bookmarked your test and would like to, click No.)");

// The bank's classic items answer "3", the third option.
constexpr int kRightOption = 2;
// Options are numbered from 0 while stored answers count from 1: picking option 0 stores "1", and
// option 2 stores the correct "3".
constexpr int kWrongOption = 0;

// Keys are "001" followed by the item's number padded to three digits, so items 1 and 12 become
// "001001" and "001012". Tests name items by these keys literally, so the numbering has to start
// at 1. From 1000 on, the key would grow by a digit.
std::vector<BankItem> classicItems(int n)
{
    std::vector<BankItem> items;
    for (int i = 1; i <= n; ++i)
        items.push_back({ QStringLiteral("001%1").arg(i, 3, 10, QChar(u'0')),
            QStringLiteral("Which action comes first in case %1?").arg(i) });
    return items;
}

// The order of the items is kept, so question i of a test started with these keys is item i of the
// bank.
std::vector<QString> keysOf(const std::vector<BankItem>& items)
{
    std::vector<QString> keys;
    for (const BankItem& item : items)
        keys.push_back(item.key);
    return keys;
}

// The rows of the user database's table.
long rowsOf(const char* table)
{
    // The table name becomes part of the SQL text, because a name can't be bound as a parameter;
    // the callers pass literals. A failed open is recorded as a test failure and doesn't stop the
    // function.
    platform::dao::Recordset rs;
    EXPECT_EQ(OpenTestRecordset(QStringLiteral("SELECT * FROM %1").arg(table), rs), 1);
    return rs.RecordCount();
}

// Position and answers of the bookmark under password, "2: 1,4,N"; "" without one.
QString bookmarkOf(const QString& password)
{
    // The join gives one row per saved question, with the bookmark's position repeated on it.
    // Sorting by question number makes the joined answers follow the order of the test, which the
    // expected strings rely on.
    platform::dao::Recordset rs;
    EXPECT_EQ(
        OpenTestRecordset(
            QStringLiteral("SELECT BookmarkCurQuestion, BookmarkUserAnswer FROM "
                           "BookmarkInfo, BookmarkQuestions WHERE BookTestID = BookmarkTestID "
                           "AND BookmarkPassword = ? ORDER BY BookmarkQuestionID"),
            rs, { password.toStdString() }),
        1);
    QStringList answers;
    QString position;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The position belongs to the bookmark, not to the question, so overwriting it on each row
        // leaves the same value.
        position = QString::number(rs.Fields("BookmarkCurQuestion").toInteger());
        answers.push_back(QString::fromStdString(rs.Fields("BookmarkUserAnswer").text()));
    }
    // A bookmark whose question rows are gone also yields "", because the join then returns
    // nothing. Tests that must tell this from a full deletion count the rows of BookmarkInfo as
    // well.
    return answers.isEmpty() ? QString() : position + ": " + answers.join(u',');
}

// Tests script the user ahead of time: answers are queued on the presenter in the order the boxes
// will come, then a button is clicked, then the recorded boxes are checked and cleared. The two
// expect helpers close the form a test ended on, so that a loop can start its next case without
// it.
class MovingTest : public QuestionFormTest {
protected:
    // The question form is gone, the results form shown, and the test kept for it.
    void expectResults(int numQuestions)
    {
        // Forms that the click unloaded are destroyed before looking for them. After this call a
        // reference to the question form held by the caller is dangling, so whatever needs the
        // form must be checked earlier.
        destroyUnloaded();
        EXPECT_EQ(LoadedForm<frmQuestions>(), nullptr);
        EXPECT_NE(LoadedForm<frmTestResults>(), nullptr);
        // The results need the finished test, so its question count must survive the question
        // form. Callers that loop have to replace this state themselves.
        EXPECT_EQ(testState().giNumQuestions, numQuestions);
        // The results form is closed here, or it would still be loaded when the next case looks
        // for forms.
        UnloadForm<frmTestResults>();
        destroyUnloaded();
    }

    // The question form is gone, the main menu shown, and the test state reset.
    void expectMainMenu()
    {
        // The same rule holds as in expectResults: the caller's reference to the question form
        // can't be used afterwards.
        destroyUnloaded();
        EXPECT_EQ(LoadedForm<frmQuestions>(), nullptr);
        EXPECT_NE(LoadedForm<frmMM>(), nullptr);
        EXPECT_EQ(testState().giNumQuestions, 0);
        // Question arrays count from 1, so an upper bound of 0 leaves just the unused element 0.
        EXPECT_EQ(UBound(testState().gsUserAnswers), 0);
        // The wait form and the changed mouse pointer belong to the time of leaving; either one
        // left behind would stay over the main menu.
        EXPECT_EQ(LoadedForm<frmPleaseWait>(), nullptr);
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        UnloadForm<frmMM>();
        destroyUnloaded();
    }

    // The texts of the boxes shown since the last take.
    std::vector<QString> takeBoxes()
    {
        // The texts are copied out before the presenter is cleared, so a second call sees just the
        // boxes of later clicks. Styles are lost here: a test that checks them reads
        // presenter.boxes() first.
        std::vector<QString> texts;
        for (const auto& box : presenter.boxes()) {
            EXPECT_EQ(box.title, AppTitle());
            texts.push_back(box.text);
        }
        presenter.clear();
        return texts;
    }
};

// A question is unanswered while it holds "N" in any case, or is blank outside Review mode; a
// finished test under review warns about nothing. The warning has No as its default button.
TEST_F(MovingTest, TheUnansweredWarning)
{
    openBank(classicItems(1));
    // "N2:5" starts with N and still counts as answered, so the whole text must be "N", not its
    // first letter. In Review mode the empty answer passes silently while "N" still warns, which
    // is why both are listed.
    const struct {
        int mode;
        bool reviewing;
        const char* stored;
        std::optional<int> answer; // none: no warning
        bool leaves;
    } cases[] = {
        { kTest, false, "", vbYes, true },
        { kTest, false, " ", vbNo, false },
        { kTest, false, "n", vbNo, false },
        { kBookmark, false, "N", vbYes, true },
        { kTest, false, "2", std::nullopt, true },
        { kPretest, false, "N2:5", std::nullopt, true },
        { kReview, false, "", std::nullopt, true },
        { kReview, false, "N", vbNo, false },
        { kTest, true, "N", std::nullopt, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.reviewing << " '" << c.stored << "'");
        startTest(c.mode, { "001001" });
        testState().gbReviewAnswers = c.reviewing;
        frmQuestions& form = load();
        // The text is stored after loading, so the check meets exactly this value, including the
        // difference between "" and " ".
        store(QString::fromLatin1(c.stored));
        // Cleared first, so that finding it set afterwards proves that the warning set it. It is
        // expected after Yes as well as after No.
        testState().gbSkipHighlight = false;
        if (c.answer)
            presenter.answer(*c.answer);

        EXPECT_EQ(form.ConfirmLeaveUnanswered(), c.leaves);
        // This is an ASSERT because the lines below index the first box, which would be out of
        // range if none had been shown.
        ASSERT_EQ(presenter.boxes().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(presenter.boxes()[0].text, kUnanswered);
            EXPECT_EQ(presenter.boxes()[0].style, vbYesNo | vbDefaultButton2);
            EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
        }
        EXPECT_EQ(testState().gbSkipHighlight, c.answer.has_value());
        presenter.clear();
        close();
    }
}

// Incorrect is what the one rule of answers does not call correct; unanswered is incorrect.
TEST_F(MovingTest, IncorrectQuestions)
{
    openBank(classicItems(1));
    // Letters compare without regard to case. The "[correct]" mark makes the N3 answer correct,
    // but neither the N2 answer nor the bare mark. A partial choice, "N1:1" against "N1:1,3", is
    // incorrect.
    const struct {
        const char* stored;
        const char* correct;
        bool incorrect;
    } cases[] = {
        { "b", "B", false },
        { "N3: 1,1 [correct]", "N3:0,0;5,5", false },
        { "N2:[CORRECT]", "N2:40", true },
        { "[correct]", "3", true },
        { "", "3", true },
        { "N", "3", true },
        { "N1:1", "N1:1,3", true },
    };
    // The test has a single question, so the result speaks for the current row alone. One form
    // serves all rows, since IncorrectExist reads both arrays afresh on each call.
    startTest(kTest, { "001001" });
    frmQuestions& form = load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        testState().gsUserAnswers[1] = QString::fromLatin1(c.stored);
        testState().gsCorrectAnswers[1] = QString::fromLatin1(c.correct);
        EXPECT_EQ(form.IncorrectExist(), c.incorrect);
    }
}

// The last question left unanswered: the warning, then the completion prompt; Cancel stays and
// Next asks both again; OK leaves for the results with the test kept. A resumed test's bookmark
// goes when it is finished; one the database refuses to delete stays, and the results come.
TEST_F(MovingTest, TheLastQuestionEndsTheTest)
{
    const std::vector<BankItem> items = classicItems(2);
    // The trigger refuses at the question rows, while BookmarkInfo itself could still be deleted.
    // The row counts below therefore also show that a failed deletion leaves no half of a bookmark
    // behind.
    const std::string refusingDeletes
        = userSchemaWith("CREATE TRIGGER refuse BEFORE DELETE ON BookmarkQuestions "
                         "BEGIN SELECT RAISE(ABORT, 'refused by rule'); END;");
    // The plain test also carries a bookmark password and still keeps both bookmarks, so it is the
    // mode that decides on the deletion, not the password being set.
    const struct {
        int mode;
        bool refusing;
    } cases[] = { { kTest, false }, { kBookmark, false }, { kBookmark, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.refusing);
        const int mode = c.mode;
        const bool deleted = mode == kBookmark && !c.refusing;
        openBank(items, {}, c.refusing ? refusingDeletes.c_str() : nullptr);
        startTest(mode, keysOf(items));
        testState().gsUserAnswers[1] = QStringLiteral("1");
        // A second bookmark with the same contents shows that finishing the test deletes by
        // password and leaves the others alone.
        ASSERT_TRUE(SaveBookmark(QStringLiteral("other")));
        ASSERT_TRUE(SaveBookmark(QStringLiteral("resumed")));
        // Blanked after both saves: the bookmarks keep "1: 1,N", while the running test has a
        // blank last question that triggers the warning.
        testState().gsUserAnswers[2].clear();
        // The capital letter differs from the saved "resumed", so the bookmark is found only if
        // case is ignored.
        testState().gsBookmarkPassword = QStringLiteral("Resumed");
        frmQuestions& form = show();

        driver::click(form.cmdNext);
        EXPECT_EQ(testState().giCurQuestion, 2);
        EXPECT_TRUE(form.cmdPrevious.Enabled());
        EXPECT_EQ(form.lblQuestCount.Caption(), "Question 2 of 2");
        EXPECT_TRUE(takeBoxes().empty()) << "an answered question leaves without a warning";

        // The answers are used in the order of the boxes: Yes passes the warning, then Cancel
        // refuses the completion prompt.
        presenter.answer(vbYes);
        presenter.answer(vbCancel);
        driver::click(form.cmdNext);
        EXPECT_EQ(takeBoxes(), std::vector<QString>({ kUnanswered, kCompleted }));
        ASSERT_EQ(LoadedForm<frmQuestions>(), &form);
        EXPECT_EQ(testState().giCurQuestion, 2);
        // Cancel must leave the form ready for another try; the same Next button is clicked again
        // below.
        EXPECT_FALSE(form.bClosing);

        // With the refusing trigger a third box reports the database error after the prompt is
        // accepted, so it needs an answer of its own.
        presenter.answer(vbYes);
        presenter.answer(vbOK);
        if (c.refusing)
            presenter.answer(vbOK);
        driver::click(form.cmdNext);
        ASSERT_EQ(presenter.boxes().size(), c.refusing ? 3u : 2u);
        EXPECT_EQ(presenter.boxes()[1].style, vbOKCancel);
        if (c.refusing) {
            EXPECT_TRUE(presenter.boxes()[2].text.contains("refused by rule"));
        }
        presenter.clear();
        EXPECT_EQ(testState().gsUserAnswers[1], "1");
        EXPECT_EQ(testState().giCurQuestion, 2);
        expectResults(2);
        // Two bookmarks of two questions make 2 and 4 rows. Deleting one leaves 1 and 2, and a
        // refused deletion leaves the counts as they were.
        EXPECT_EQ(bookmarkOf(QStringLiteral("resumed")), deleted ? "" : "1: 1,N");
        EXPECT_EQ(rowsOf("BookmarkInfo"), deleted ? 1 : 2);
        EXPECT_EQ(rowsOf("BookmarkQuestions"), deleted ? 2 : 4);
        EXPECT_EQ(bookmarkOf(QStringLiteral("other")), "1: 1,N");
        // expectResults leaves the finished test in the shared state, so it is reset before the
        // next case.
        testState() = TestState {};
    }
}

// Review of five questions, three of them incorrect: the end of the review offers the retry of
// those, which blanks their answers and shows only them; after it the end offers no retry, or
// says all are correct; all correct, No goes back to question 1 and Yes to the main menu.
TEST_F(MovingTest, TheEndOfAReviewAndItsRetry)
{
    const std::vector<BankItem> items = classicItems(5);
    for (const bool allRightInRetry : { false, true }) {
        SCOPED_TRACE(allRightInRetry ? "all right in the retry" : "one still wrong");
        // The bank is opened again for each pass, so the second one doesn't build on what the
        // first left.
        openBank(items);
        startTest(kReview, keysOf(items));
        frmQuestions& form = show();
        // Option indexes for questions 1 to 5, with -1 for no choice. Questions 2 and 4 are wrong
        // and 5 stays empty, which gives the expected list "2,4,5".
        const int choices[] = { kRightOption, kWrongOption, kRightOption, kWrongOption, -1 };
        for (int i = 0; i < 5; ++i) {
            if (choices[i] >= 0)
                form.optAnswer(choices[i]).setValue(true);
            // Next isn't clicked on question 5, because there it would bring up the end prompt
            // before an answer is queued for it.
            if (i < 4)
                driver::click(form.cmdNext);
        }
        // Review mode moves back freely, to question 1, where Previous is disabled.
        driver::click(form.cmdPrevious);
        EXPECT_EQ(testState().giCurQuestion, 4);
        EXPECT_EQ(testState().gsUserAnswers[4], "1");
        for (int i = 0; i < 3; ++i)
            driver::click(form.cmdPrevious);
        EXPECT_EQ(testState().giCurQuestion, 1);
        EXPECT_FALSE(form.cmdPrevious.Enabled());
        // Going forward again ends on question 5 with the earlier answers in place; the retry list
        // below depends on them.
        for (int i = 0; i < 4; ++i)
            driver::click(form.cmdNext);
        EXPECT_EQ(testState().giCurQuestion, 5);
        EXPECT_TRUE(takeBoxes().empty()) << "Review mode warns about no empty answer";

        // Cancel comes first, to show that declining leaves the position alone and that the retry
        // is still on offer at the next click.
        presenter.answer(vbCancel);
        driver::click(form.cmdNext);
        EXPECT_EQ(takeBoxes(), std::vector<QString>({ kRetryOffered }));
        EXPECT_EQ(testState().giCurQuestion, 5);

        presenter.answer(vbNo);
        driver::click(form.cmdNext);
        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_EQ(presenter.boxes()[0].style, vbYesNoCancel);
        // Called for its title check and to empty the list, so that the retry starts with no boxes
        // recorded.
        takeBoxes();
        const TestState& s = testState();
        // The retry runs through this list: it opens on 2, the first entry, and Previous is
        // disabled there although question 1 exists.
        EXPECT_EQ(form.sIncorrectList, "2,4,5");
        EXPECT_EQ(s.giCurQuestion, 2);
        EXPECT_EQ(form.lblQuestCount.Caption(), "Question 2 of 5");
        EXPECT_TRUE(s.gbReviewIncorrect);
        EXPECT_TRUE(s.gbRetryDone);
        EXPECT_FALSE(form.cmdPrevious.Enabled());
        // Element 0 is unused. Correct answers stay "3", while the retried ones become a single
        // blank rather than an empty string, so they compare equal only to " ".
        EXPECT_EQ(s.gsUserAnswers, TextArray({ "", "3", " ", "3", " ", " " }));

        form.optAnswer(kRightOption).setValue(true);
        driver::click(form.cmdNext);
        // Next goes from 2 straight to 4, because question 3 was correct and isn't on the list.
        EXPECT_EQ(s.giCurQuestion, 4);
        EXPECT_TRUE(form.cmdPrevious.Enabled());
        form.optAnswer(kRightOption).setValue(true);
        driver::click(form.cmdNext);
        EXPECT_EQ(s.giCurQuestion, 5);
        form.optAnswer(allRightInRetry ? kRightOption : kWrongOption).setValue(true);
        EXPECT_TRUE(takeBoxes().empty());

        // Question 5 is wrong again, but the retry has been used, so No now means staying on it
        // instead of starting another round.
        if (!allRightInRetry) {
            presenter.answer(vbNo);
            driver::click(form.cmdNext);
            EXPECT_EQ(takeBoxes(), std::vector<QString>({ kRetryDone }));
            EXPECT_EQ(s.giCurQuestion, 5);
            ASSERT_EQ(LoadedForm<frmQuestions>(), &form);
        } else {
            presenter.answer(vbNo);
            driver::click(form.cmdNext);
            EXPECT_EQ(takeBoxes(), std::vector<QString>({ kAllCorrect }));
            // With nothing left to retry, No ends the filtered walk and returns to question 1. The
            // four clicks that follow visit all five questions, 2 to 5 in turn, which shows the
            // list no longer applies.
            EXPECT_EQ(s.giCurQuestion, 1);
            EXPECT_FALSE(s.gbReviewIncorrect);
            EXPECT_FALSE(form.cmdPrevious.Enabled());
            EXPECT_EQ(form.lblQuestCount.Caption(), "Question 1 of 5");
            for (int i = 1; i < 5; ++i)
                driver::click(form.cmdNext);
            EXPECT_EQ(s.giCurQuestion, 5);
            EXPECT_TRUE(takeBoxes().empty());
        }
        // Both branches stand on question 5 here, so the same click asks the same prompt once
        // more, this time answered Yes.
        presenter.answer(vbYes);
        driver::click(form.cmdNext);
        EXPECT_EQ(
            takeBoxes(), std::vector<QString>({ allRightInRetry ? kAllCorrect : kRetryDone }));
        // Run after the last use of the form. The state it resets includes the retry flag, without
        // which a later review would have no retry to offer.
        expectMainMenu();
        EXPECT_EQ(testState().giTestMode, kPretest);
        EXPECT_FALSE(testState().gbRetryDone);
    }
}

// The incorrect answers of a finished test, 4, 9 and 15 of 16: Previous stays on the first of them
// and is disabled there; Next past the last one, or Results at any time, gives the results again
// without a prompt.
TEST_F(MovingTest, TheReviewOfTheIncorrectAnswers)
{
    openBank(classicItems(1));
    for (const bool byResults : { false, true }) {
        SCOPED_TRACE(byResults ? "Results" : "Next");
        // One bank item repeated sixteen times is enough, because right and wrong are decided by
        // position in the answer arrays, not by key.
        startTest(kTest, std::vector<QString>(16, QStringLiteral("001001")));
        TestState& s = testState();
        // Question arrays count from 1. Positions 4, 9 and 15 hold "1" against the correct "3";
        // the other thirteen match.
        for (int i = 1; i <= 16; ++i) {
            s.gsCorrectAnswers[static_cast<std::size_t>(i)] = QStringLiteral("3");
            s.gsUserAnswers[static_cast<std::size_t>(i)]
                = i == 4 || i == 9 || i == 15 ? QStringLiteral("1") : QStringLiteral("3");
        }
        // Both flags are set before the form is shown, so that it opens on question 4 instead of
        // question 1.
        s.gbReviewAnswers = true;
        s.gbReviewIncorrect = true;
        frmQuestions& form = show();
        EXPECT_EQ(s.giCurQuestion, 4);
        EXPECT_FALSE(form.cmdPrevious.Enabled());
        // Question 3 was answered correctly, so there is no earlier incorrect question and the
        // click must not move.
        driver::click(form.cmdPrevious);
        EXPECT_EQ(s.giCurQuestion, 4);

        driver::click(form.cmdNext);
        EXPECT_EQ(s.giCurQuestion, 9);
        EXPECT_TRUE(form.cmdPrevious.Enabled());
        driver::click(form.cmdPrevious);
        EXPECT_EQ(s.giCurQuestion, 4);
        EXPECT_FALSE(form.cmdPrevious.Enabled());
        driver::click(form.cmdNext);
        EXPECT_EQ(s.giCurQuestion, 9);

        // Results is clicked on question 9, with 15 still unvisited, to show that it works before
        // the end. The other pass goes on to 15, and the next click leaves the form.
        if (byResults) {
            driver::click(form.cmdResults);
        } else {
            driver::click(form.cmdNext);
            EXPECT_EQ(s.giCurQuestion, 15);
            EXPECT_EQ(form.lblQuestCount.Caption(), "Question 15 of 16");
            driver::click(form.cmdNext);
        }
        // No answers are queued anywhere in this test, so leaving has to work without asking.
        EXPECT_TRUE(presenter.boxes().empty());
        EXPECT_EQ(s.gsUserAnswers[4], "1") << "reviewing keeps the answers";
        expectResults(16);
    }
}

// The main menu asks first; No changes nothing. Leaving a resumed test replaces its bookmark by the
// test as it stands, in one go: a save the database refuses (a question answered "4") keeps the old
// bookmark, the form and the test.
TEST_F(MovingTest, TheMainMenu)
{
    const std::vector<BankItem> items = classicItems(3);
    // The trigger refuses just the answer '4', so the two bookmarks can be saved during setup. The
    // save on leaving fails part way, after answer "1" has been accepted, and the old bookmark
    // must come back whole.
    const std::string refuseFour = userSchemaWith(
        "CREATE TRIGGER refuse BEFORE INSERT ON BookmarkQuestions WHEN NEW.BookmarkUserAnswer = "
        "'4' BEGIN SELECT RAISE(ABORT, 'refused by rule'); END;");
    const struct {
        int mode;
        bool reviewing;
        int answer;
        bool refusing;
        const QString& prompt;
        // Compared for resumed tests only. After Yes the bookmark reads "2: 1,4,N": position 2,
        // the fourth option just picked, and the blank third answer written as N. Under review the
        // pick doesn't reach the bookmark, which gives "2: 1,N,N". No keeps the saved "1: 1,N,N".
        const char* bookmarkAfter; // of the resumed test
    } cases[] = {
        { kTest, false, vbNo, false, kMainMenuInTest, "" },
        { kTest, false, vbYes, false, kMainMenuInTest, "" },
        { kTest, true, vbNo, false, kMainMenu, "" },
        { kPretest, false, vbYes, false, kMainMenu, "" },
        { kReview, false, vbNo, false, kMainMenu, "" },
        { kBookmark, false, vbNo, false, kMainMenu, "1: 1,N,N" },
        { kBookmark, false, vbYes, false, kMainMenu, "2: 1,4,N" },
        { kBookmark, true, vbYes, false, kMainMenu, "2: 1,N,N" },
        { kBookmark, false, vbYes, true, kMainMenu, "1: 1,N,N" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.mode << " " << c.reviewing << " " << c.answer << " " << c.refusing);
        openBank(items, {}, c.refusing ? refuseFour.c_str() : nullptr);
        startTest(c.mode, keysOf(items));
        testState().gsUserAnswers[1] = QStringLiteral("1");
        if (c.mode == kBookmark) {
            ASSERT_TRUE(SaveBookmark(QStringLiteral("resumed")));
            ASSERT_TRUE(SaveBookmark(QStringLiteral("other")));
            // The state is changed after saving, so an old bookmark at position 1 can be told from
            // a replaced one at position 2. Answers 2 and 3 are blank in two ways, empty and a
            // space, and both must be saved as N.
            testState().gsUserAnswers[2].clear();
            testState().gsUserAnswers[3] = QStringLiteral(" ");
            testState().gsBookmarkPassword = QStringLiteral("RESUMED");
            testState().giCurQuestion = 2;
        }
        testState().gbReviewAnswers = c.reviewing;
        // A resumed test opens on question 2 as set above. The others start on question 1, already
        // answered, and reach question 2 by Next without a warning.
        frmQuestions& form = show();
        if (c.mode != kBookmark)
            driver::click(form.cmdNext);
        // Option index 3 stores "4", the answer the trigger refuses.
        form.optAnswer(3).setValue(true);
        // A copy, not a reference, taken after the option is picked. It is compared with the live
        // state to show that staying changed nothing.
        const TestState before = testState();

        presenter.answer(c.answer);
        if (c.refusing)
            presenter.answer(vbOK);
        driver::click(form.cmdMainMenu);
        ASSERT_GE(presenter.boxes().size(), 1u);
        EXPECT_EQ(presenter.boxes()[0].text, c.prompt);
        EXPECT_EQ(presenter.boxes()[0].style, vbYesNo);
        EXPECT_EQ(presenter.boxes().size(), c.refusing ? 2u : 1u);
        if (c.refusing) {
            EXPECT_TRUE(presenter.boxes()[1].text.contains("refused by rule"));
        }
        presenter.clear();
        // The "other" bookmark must be the same after all outcomes, so replacing touches just the
        // bookmark of the resumed test.
        if (c.mode == kBookmark) {
            EXPECT_EQ(bookmarkOf(QStringLiteral("resumed")), c.bookmarkAfter);
            EXPECT_EQ(bookmarkOf(QStringLiteral("other")), "1: 1,N,N");
        }
        // Checked when the form stays too: a refused save must also take down the wait form and
        // restore the pointer.
        EXPECT_EQ(LoadedForm<frmPleaseWait>(), nullptr);
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        // On this path the question form is gone, so the loop continues before the checks below
        // that use it.
        if (c.answer == vbYes && !c.refusing) {
            expectMainMenu();
            continue;
        }
        ASSERT_EQ(LoadedForm<frmQuestions>(), &form);
        EXPECT_EQ(testState().giCurQuestion, before.giCurQuestion);
        EXPECT_EQ(testState().gsUserAnswers, before.gsUserAnswers);
        EXPECT_EQ(testState().giTestMode, c.mode);
        close();
    }
}

// Next reads an alternate item's answer from its page at every step of a test and of a Review,
// keeping the stored answer when the page gives none; a finished test under review never.
TEST_F(MovingTest, NextReadsTheAlternateItemsAnswer)
{
    // The third item is a classic question that follows the tested one, so Next has somewhere to
    // go and the end prompt stays out of the way.
    openBank({ { "001001", kItemCheckBoxes, "N1: 1, 3" }, { "001002", kItemFillIn, "N2:40" },
        { "001003", "Which sign comes first?" } });
    // A correct reply is stored in the bank's own spelling: boxes 1 and 3 give "N1: 1, 3" with its
    // blanks. A wrong one is stored compactly, as in "N1:1,2". An empty reply leaves the old
    // answer, down to the single blank of the fill-in row.
    const struct {
        int mode;
        bool reviewing;
        const char* key;
        const char* stored;
        const char* sent;
        const char* after;
    } cases[] = {
        { kTest, false, "001001", "N1:1", "1=On&3=On", "N1: 1, 3" },
        { kPretest, false, "001001", "N1: 1, 3", "1=On&2=On", "N1:1,2" },
        { kBookmark, false, "001002", "N2:5", "ANSWER1=6", "N2:6" },
        { kTest, false, "001001", "N1:1", "", "N1:1" },
        { kTest, false, "001002", " ", "ANSWER1=", " " },
        { kReview, false, "001001", "N1:1", "1=On&3=On", "N1: 1, 3" },
        { kReview, false, "001001", "N1:1", "", "N1:1" },
        { kReview, false, "001001", "N", "1=On&2=On", "N1:1,2" },
        { kTest, true, "001001", "", "1=On&3=On", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.mode << " " << c.reviewing << " " << c.key << " '" << c.stored << "' " << c.sent);
        startTest(c.mode, { QString::fromLatin1(c.key), "001003" });
        testState().gbReviewAnswers = c.reviewing;
        store(QString::fromLatin1(c.stored));
        frmQuestions& form = show();
        // Stored a second time so that the click starts from exactly this text, whatever showing
        // the page did to it.
        store(QString::fromLatin1(c.stored));
        scriptForm(form, QString::fromLatin1(c.sent));
        // A warning is due when the answer is still blank after reading the page. The Review rows
        // need no exception here, since they end with an answer.
        const bool warns = QString::fromLatin1(c.after).trimmed().isEmpty() && !c.reviewing;
        if (warns)
            presenter.answer(vbYes);

        driver::click(form.cmdNext);
        EXPECT_EQ(testState().gsUserAnswers[1], QString::fromLatin1(c.after));
        EXPECT_EQ(testState().giCurQuestion, 2);
        EXPECT_EQ(presenter.boxes().size(), warns ? 1u : 0u);
        presenter.clear();
        close();
    }
}

// Hint colours the hint passage red and black in turn; the next question starts with "H&int".
TEST_F(MovingTest, HintColoursThePassage)
{
    openBank({ { "001001", "Which sign {!hint}comes first{/!hint} in shock?" },
        { "001002", "Which finding does the nurse report?" } });
    startTest(kReview, { "001001", "001002" });
    frmQuestions& form = show();
    const QString text = form.txtQuestion.Text();
    // The hint marks aren't part of the shown text, so the passage is located by its words.
    // "first" and "last" are the positions of the "c" of "comes" and the "t" of "first", both
    // inside the passage.
    const int first = static_cast<int>(text.indexOf(QStringLiteral("comes")));
    const int last = static_cast<int>(text.indexOf(QStringLiteral(" in shock"))) - 1;
    ASSERT_GT(first, 0);
    ASSERT_TRUE(form.cmdHints.Enabled());
    // Two characters before the passage is the "n" of "sign", past the space between. Its colour,
    // and that of the "i" two characters after the passage, must not change with the hint.
    const QColor before = colourOf(form.txtQuestion, first - 2);

    // The third step ends with the hint shown, so the last check proves that Next resets the
    // caption and doesn't just find it reset.
    const struct {
        QColor colour;
        const char* caption;
    } steps[] = { { Qt::red, "H&ide Hint" }, { Qt::black, "H&int" }, { Qt::red, "H&ide Hint" } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.caption);
        driver::click(form.cmdHints);
        EXPECT_EQ(form.cmdHints.Caption(), step.caption);
        for (const int position : { first, last })
            EXPECT_EQ(colourOf(form.txtQuestion, position), step.colour) << position;
        EXPECT_EQ(colourOf(form.txtQuestion, first - 2), before);
        EXPECT_EQ(colourOf(form.txtQuestion, last + 2), before);
        EXPECT_EQ(form.txtQuestion.Text(), text);
    }
    driver::click(form.cmdNext);
    EXPECT_EQ(form.cmdHints.Caption(), "H&int");
}

// The rationale button shows and hides the rationale panel, or beside an ECG strip only the
// rationale's text.
TEST_F(MovingTest, RationaleShowsAndHides)
{
    addHotSpotPicture();
    // Just the second item gets an ECG strip, so the loop runs once without and once with one.
    openBank(classicItems(2),
        { { "v1ecg", { "key", "ECG" }, { { "001002", platform::dao::Value("hot.gif") } } } });
    for (const char* key : { "001001", "001002" }) {
        SCOPED_TRACE(key);
        startTest(kReview, { QString::fromLatin1(key) });
        frmQuestions& form = show();
        form.optAnswer(kWrongOption).setValue(true);
        const bool ecg = form.bEcgShown;
        EXPECT_EQ(ecg, QString::fromLatin1(key) == "001002");
        form.cmdRationale.setVisible(true);
        // The rationale is already on screen at this point, which is why the first click in the
        // loop below hides it.
        ASSERT_TRUE(form.txtRationale.Visible() && form.frameRationale.Visible());

        for (const bool shown : { false, true, false }) {
            driver::click(form.cmdRationale);
            EXPECT_EQ(form.cmdRationale.Caption(), shown ? " Hide R&ationale" : " Show R&ationale");
            // Without a strip the whole panel goes, and the text inside keeps its own visible
            // flag. With a strip the panel has to stay, as the picture remains shown, so only the
            // text is toggled. Hidden thus means panel off and text on in one case, and the
            // reverse in the other.
            EXPECT_EQ(form.frameRationale.Visible(), shown || ecg);
            EXPECT_EQ(form.lblFix.Visible(), shown || ecg);
            EXPECT_EQ(form.txtRationale.Visible(), shown || !ecg);
            EXPECT_EQ(form.picECG.Visible(), ecg);
        }
        close();
    }
}

// Check Answer on an item left unanswered says so, and puts the focus back into a fill-in item's
// page (shown as it is: there is no typed value to write into it). An answer given is judged with
// no box.
TEST_F(MovingTest, CheckAnswer)
{
    openBank({ { "001001", kItemFillIn, "N2:40" }, { "001002", kItemCheckBoxes, "N1:1,3" } });
    // An emptied fill-in field stores a blank, while a check-box page with nothing ticked stores
    // an empty string. Both count as unanswered, but the focus returns to the page for the fill-in
    // item only.
    const struct {
        const char* key;
        const char* sent;
        const char* stored;
        bool focusInPage;
    } cases[] = {
        { "001001", "ANSWER1=", " ", true },
        { "001002", "", "", false },
        { "001001", "ANSWER1=40", "N2:40", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.sent);
        startTest(kReview, { QString::fromLatin1(c.key) });
        frmQuestions& form = show();
        ASSERT_TRUE(form.cmdCheckAnswer.Visible());
        scriptForm(form, QString::fromLatin1(c.sent));
        const bool unanswered = QString::fromLatin1(c.stored).trimmed().isEmpty();
        if (unanswered)
            presenter.answer(vbOK);
        // Called to discard the pages recorded while the form was being shown, so that the check
        // after the click sees just what the click caused.
        pagesShown(form);

        driver::click(form.cmdCheckAnswer);
        EXPECT_EQ(storedAnswer(), c.stored);
        ASSERT_EQ(presenter.boxes().size(), unanswered ? 1u : 0u);
        if (unanswered) {
            EXPECT_EQ(presenter.boxes()[0].text, "You have not answered the question.");
            EXPECT_EQ(presenter.boxes()[0].style, vbInformation);
        }
        EXPECT_TRUE(pagesShown(form).empty());
        EXPECT_EQ(form.ActiveControl() == &form.QuillonQuestion, c.focusInPage);
        // Judging an answer hides the button. After the box it stays, so the question can still be
        // answered and checked.
        EXPECT_EQ(form.cmdCheckAnswer.Visible(), unanswered);
        presenter.clear();
        close();
    }
}

// The calculator is the first of the desktop calculators that starts; when none does, a box says
// so.
TEST_F(MovingTest, Calculator)
{
    openBank(classicItems(1));
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    // The number says which attempt succeeds: the first, the second, or with 0 none.
    for (const int startsAt : { 1, 2, 0 }) {
        SCOPED_TRACE(startsAt);
        std::vector<QString> tried;
        // The starter records the command and succeeds when the count of attempts reaches
        // startsAt. For 2, the first call returns false and the second true. For 0 it can't match,
        // since the count is at least 1 by then.
        SetProgramStarter([&](const QString& commandLine) {
            tried.push_back(commandLine);
            return static_cast<int>(tried.size()) == startsAt;
        });
        if (startsAt == 0)
            presenter.answer(vbOK);
        driver::click(form.cmdCalculator);
        // The starter holds references to variables of this loop pass, so it has to be removed
        // before they go out of scope.
        SetProgramStarter({});

        if (startsAt > 0) {
            // An equal count shows that the search stops at the first success and doesn't start a
            // second calculator.
            EXPECT_EQ(static_cast<int>(tried.size()), startsAt);
            EXPECT_TRUE(presenter.boxes().empty());
            continue;
        }
        EXPECT_GT(tried.size(), 1u);
        // A set drops duplicates, so equal sizes mean that no command line was tried twice.
        EXPECT_EQ(std::set<QString>(tried.begin(), tried.end()).size(), tried.size())
            << "each calculator is tried once";
        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_EQ(presenter.boxes()[0].text, "The calculator could not be started.");
        EXPECT_EQ(presenter.boxes()[0].style, vbInformation);
        EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
        EXPECT_EQ(LoadedForm<frmQuestions>(), &form);
    }
}

} // namespace
