// The question form: loading, the first activation, the buttons each mode offers, and showing one
// question of each kind.
#include "app/core/Databases.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/tests/QtPrinters.h"
#include "app/testing/frmQuestions.h"
#include "app/testing/tests/QuestionFormTest.h"
#include "platform/dao/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

const QString kFillIn = QStringLiteral("<html><body><form>Dose: <input type=\"text\" "
                                       "name=\"ANSWER1\"> mL</form></body></html>");
const QString kCheckBoxes = QStringLiteral(
    "<html><body><form><input type=\"checkbox\" name=\"1\">Pallor<br><input type=\"checkbox\" "
    "name=\"2\">Fever<br><input type=\"checkbox\" name=\"3\">Rash</form></body></html>");

// Two classic items of chapters the bank names, one of a chapter it does not, and two alternate
// items.
const std::vector<BankItem> kBank = {
    { "001001", "Which action comes first for a client with <!gloss>dyspnea</!gloss>?" },
    { "002001", "Which sign does a child with a fever show first?" },
    { "029001", "Which finding does the nurse report?" },
    { "001002", kFillIn, "N2:40" },
    { "001003", kCheckBoxes, "N1:1,3" },
};

// A form that takes the activation away from the question form.
class frmOther : public Form {
public:
    frmOther()
        : Form(QStringLiteral("frmOther"))
    {
    }
};

TEST_F(QuestionFormTest, LoadingPreparesTheFormWithoutShowingAQuestion)
{
    openBank(kBank);
    startTest(kTest, { "001001", "002001" });
    frmQuestions& form = load();

    EXPECT_TRUE(form.bActivatePending);
    EXPECT_TRUE(form.bBlankPagePending);
    EXPECT_EQ(form.Caption(), AppTitle());
    EXPECT_EQ(form.lblTopic.Caption(), "Topic");
    EXPECT_EQ(form.lblQuestCount.Caption(), "") << "no question is shown before activation";
    EXPECT_TRUE(form.KeyPreview());
    const std::vector<std::string> log = takeControlLog(form);
    for (const char* call : { "SetHiddenFlag \"\" 0", "put KeepForwardHistory 0" })
        EXPECT_NE(std::ranges::find(log, call), log.end()) << call;
    // The cover lies inside the backdrop.
    EXPECT_EQ(form.txtCover.Left(), form.lblBackDrop.Left() + 2);
    EXPECT_EQ(form.txtCover.Top(), form.lblBackDrop.Top() + 2);
    EXPECT_EQ(form.txtCover.Width(), form.lblBackDrop.Width() - 4);
    EXPECT_EQ(form.txtCover.Height(), 263);
    EXPECT_EQ(form.txtQuestion.DisplaySetting(), 1);
    EXPECT_EQ(form.txtRationale.DisplaySetting(), 1);
    EXPECT_TRUE(form.txtQuestion.DisplaySwitch());
}

// A resumed bookmark keeps its position within the test; every other mode starts at question 1
// (a test without questions keeps its position). Previous is disabled on question 1.
TEST_F(QuestionFormTest, LoadingChoosesTheCurrentQuestion)
{
    openBank(kBank);
    const struct {
        int mode;
        int current;
        int count;
        int expected;
        bool previousEnabled;
    } cases[] = {
        { kBookmark, 0, 5, 1, false },
        { kBookmark, 6, 5, 5, true },
        { kBookmark, 3, 5, 3, true },
        { kPretest, 4, 5, 1, false },
        { kTest, 0, 0, 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.current << " " << c.count);
        startTest(
            c.mode, std::vector<QString>(static_cast<std::size_t>(c.count), "001001"), c.current);
        frmQuestions& form = load();
        EXPECT_EQ(testState().giCurQuestion, c.expected);
        EXPECT_EQ(form.cmdPrevious.Enabled(), c.previousEnabled);
        close();
    }
}

// Loading hides the buttons the mode does not offer; Hint only Review offers, Results only the
// review of a finished test.
TEST_F(QuestionFormTest, LoadingHidesTheButtonsTheModeDoesNotOffer)
{
    openBank(kBank);
    const struct {
        int mode;
        bool review;
        bool bookmark;
        bool results;
        bool previous;
        bool hints;
    } cases[] = {
        { kPretest, false, false, false, false, false },
        { kPretest, true, false, true, true, false },
        { kReview, false, false, false, true, true },
        { kReview, true, false, false, true, true },
        { kTest, false, true, false, false, false },
        { kTest, true, false, true, true, false },
        { kBookmark, false, false, false, false, false },
        { kBookmark, true, false, true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.review);
        startTest(c.mode, { "001001", "002001" });
        testState().gbReviewAnswers = c.review;
        frmQuestions& form = load();
        EXPECT_EQ(form.cmdBookmark.Visible(), c.bookmark);
        EXPECT_EQ(form.cmdResults.Visible(), c.results);
        EXPECT_EQ(form.cmdResults.Enabled(), c.review);
        EXPECT_EQ(form.cmdPrevious.Visible(), c.previous);
        EXPECT_EQ(form.cmdHints.Visible(), c.hints);
        close();
    }
}

// What a user sees once the first question is up.
TEST_F(QuestionFormTest, EachSituationShowsItsModeAndButtons)
{
    openBank(kBank);
    const struct {
        const char* situation;
        int mode;
        bool review;
        const char* caption;
        bool bookmark;
        bool results;
        bool previous;
        bool hints;
    } cases[] = {
        { "Pretest", kPretest, false, "Pretest", false, false, false, false },
        { "Review", kReview, false, "Review", false, false, true, true },
        { "Test", kTest, false, "Test", true, false, false, false },
        { "Bookmark", kBookmark, false, "Test", false, false, false, false },
        { "review of a Pretest", kPretest, true, "Pretest", false, true, true, false },
        { "review of a Test", kTest, true, "Test", false, true, true, false },
        { "review of a resumed test", kBookmark, true, "Test", false, true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        startTest(c.mode, { "001001", "002001" });
        testState().gbReviewAnswers = c.review;
        frmQuestions& form = show();
        EXPECT_EQ(form.lblTestMode.Caption(), c.caption);
        EXPECT_EQ(form.cmdBookmark.Visible(), c.bookmark);
        if (c.bookmark) {
            EXPECT_TRUE(form.cmdBookmark.Enabled());
        }
        EXPECT_EQ(form.cmdResults.Visible(), c.results);
        if (c.results) {
            EXPECT_TRUE(form.cmdResults.Enabled());
        }
        EXPECT_EQ(form.cmdPrevious.Visible(), c.previous);
        EXPECT_EQ(form.cmdHints.Visible(), c.hints);
        for (CommandButton* always :
            { &form.cmdHelp, &form.cmdCalculator, &form.cmdNext, &form.cmdMainMenu })
            EXPECT_TRUE(always->Visible()) << always->Name().toStdString();
        EXPECT_FALSE(form.cmdRationale.Visible());
        EXPECT_FALSE(form.cmdCheckAnswer.Visible());
        EXPECT_FALSE(form.txtCover.Visible());
        close();
    }
}

TEST_F(QuestionFormTest, TheFirstActivationShowsTheFirstQuestionAndALaterOneNothing)
{
    openBank(kBank);
    startTest(kTest, { "001001", "002001" });
    frmQuestions& form = show();
    EXPECT_FALSE(form.bActivatePending);
    EXPECT_EQ(form.lblQuestCount.Caption(), "Question 1 of 2");
    EXPECT_EQ(form.lblTopic.Caption(), kChapter1Title);
    EXPECT_EQ(form.txtQuestion.Text(), "Which action comes first for a client with dyspnea?");

    ShowForm<frmOther>();
    ASSERT_EQ(Screen.ActiveForm(), LoadedForm<frmOther>());
    testState().giCurQuestion = 2;
    form.Show();
    ASSERT_EQ(Screen.ActiveForm(), &form);
    EXPECT_EQ(form.lblQuestCount.Caption(), "Question 1 of 2");
    EXPECT_EQ(form.lblTopic.Caption(), kChapter1Title);
}

// A fill-in item takes the keyboard at once: the focus goes into the page and a Tab into its input.
TEST_F(QuestionFormTest, AFillInItemGetsTheFocusInThePageAndATab)
{
    openBank(kBank);
    startTest(kTest, { "001002" });
    frmQuestions& form = load();
    // Showing the page (and the control) is the alternate item's display.
    form.QuillonQuestion.setVisible(true);
    takeControlLog(form);
    form.Show();
    EXPECT_EQ(testState().gsAltAnswerChar, "N2:40");
    EXPECT_EQ(form.ActiveControl(), &form.QuillonQuestion);
    const std::vector<std::string> log = takeControlLog(form);
    EXPECT_NE(std::ranges::find(log, "window key Tab"), log.end());
}

// A check-box item hides the classic controls and parks the focus where digit keys reach the form;
// the classic item after it shows them again.
TEST_F(QuestionFormTest, ACheckBoxItemLeavesTheFocusOnTheParkingBox)
{
    openBank(kBank);
    startTest(kTest, { "001003", "002001" });
    frmQuestions& form = load();
    form.QuillonQuestion.setVisible(true);
    form.Show();
    EXPECT_EQ(testState().gsAltAnswerChar, "N1:1,3");
    EXPECT_EQ(form.ActiveControl(), &form.txtNoFocus);
    EXPECT_FALSE(form.cmdHints.Enabled());
    EXPECT_FALSE(form.txtQuestion.Visible());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(form.optAnswer(i).Visible()) << i;
        EXPECT_FALSE(form.txtAnswer(i).Visible()) << i;
    }

    testState().giCurQuestion = 2;
    form.ShowQuestion();
    EXPECT_EQ(testState().gsAltAnswerChar, "");
    EXPECT_TRUE(form.txtQuestion.Visible());
    EXPECT_FALSE(form.QuillonQuestion.Visible());
    EXPECT_EQ(form.lblBackDrop.Height(), 270);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(form.optAnswer(i).Visible()) << i;
        EXPECT_TRUE(form.txtAnswer(i).Visible()) << i;
    }
}

// While a finished test is reviewed, Next holds the focus and the highlight after every question.
TEST_F(QuestionFormTest, ReviewingAFinishedTestKeepsNextFocusedAndHighlighted)
{
    openBank(kBank);
    startTest(kTest, { "001001", "002001", "001003" });
    testState().gbReviewAnswers = true;
    frmQuestions& form = show();
    for (int question = 1; question <= 3; ++question) {
        SCOPED_TRACE(question);
        if (question > 1) {
            form.cmdHelp.SetFocus();
            ASSERT_TRUE(form.cmdHelp.Selected());
            testState().giCurQuestion = question;
            form.ShowQuestion();
        }
        EXPECT_EQ(form.ActiveControl(), &form.cmdNext);
        EXPECT_TRUE(form.cmdNext.Selected());
        EXPECT_EQ(form.cmdNext.ForeColor(), 255);
        EXPECT_FALSE(form.cmdHelp.Selected());
    }
}

// Sub- and superscripts are rewritten and tag-form markers turned into braces, which the view keeps
// as characters until the markers are removed; the stem reaches the view in the system code page.
TEST_F(QuestionFormTest, AClassicStemIsLoadedIntoTheQuestionView)
{
    openBank({ { "001001",
        "The client\u2019s H<sub>2</sub>O and Na<sup>+</sup>: <!gloss>edema</!gloss> "
        "<!hint>weigh daily</!hint>." } });
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    EXPECT_EQ(form.txtQuestion.Text(), "The client\u2019s H2O and Na+: edema weigh daily.");
    EXPECT_EQ(form.vHintRange, "32,11");
    EXPECT_TRUE(form.txtQuestion.Visible());
    EXPECT_FALSE(form.txtQuestion.HideSelection());
    EXPECT_EQ(form.cmdHints.Caption(), "H&int");
}

// In Review, Hint is enabled for a classic stem that holds a hint passage, in either form.
TEST_F(QuestionFormTest, InReviewHintIsEnabledExactlyForAStemWithAHint)
{
    openBank({
        { "001001", "Weigh the client {!hint}every morning{/!hint}." },
        { "001002", "Weigh the client <!hint>every morning</!hint>." },
        { "001003", "Weigh the client every morning." },
        { "001004", "Mark the {!gloss}fontanel{/!gloss}." },
        { "001005", kCheckBoxes, "N1:1" },
    });
    const struct {
        const char* key;
        bool enabled;
    } cases[] = {
        { "001001", true },
        { "001002", true },
        { "001003", false },
        { "001004", false },
        { "001005", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        startTest(kReview, { c.key });
        frmQuestions& form = show();
        EXPECT_EQ(form.cmdHints.Enabled(), c.enabled);
        close();
    }
}

// A key the bank does not hold ends the program after the message; nothing is loaded any more.
TEST_F(QuestionFormTest, AMissingQuestionEndsTheProgram)
{
    openBank(kBank);
    startTest(kTest, { "009999" });
    presenter.answer(vbOK);
    ShowForm<frmQuestions>();
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(
        presenter.boxes()[0].text, "INTERNAL ERROR: There is a problem loading question: 009999.");
    EXPECT_EQ(presenter.boxes()[0].style, vbInformation | vbOKOnly);
    EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
    EXPECT_EQ(Forms.Count(), 0);
    EXPECT_TRUE(App.Ended());
    EXPECT_EQ(quitRequests, 1);
}

// A question whose query fails ends the program after that failure's one message, as a missing
// question does. The item shown before never passes for it: nothing is stored under it, also when
// the user gets to press Next once more.
TEST_F(QuestionFormTest, AFailingQuestionQueryEndsTheProgram)
{
    const struct {
        const char* first;
        const char* sent; // what the first item's page sends, or
        Qt::Key digit; // the key that answers it
        const char* firstAnswer;
        const char* failing;
    } cases[] = {
        { "001001", "1=On&3=On", Qt::Key_unknown, "N1: 1, 3", "001003" },
        { "001002", "ANSWER1=40", Qt::Key_unknown, "N2:40", "001001" },
        { "001003", "", Qt::Key_3, "3", "001002" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        App.resetAfterEnd();
        presenter.clear();
        openBank({ { "001001", kItemCheckBoxes, "N1: 1, 3" }, { "001002", kItemFillIn, "N2:40" },
            { "001003", "Which sign comes first?" } });
        // The engine fails to produce the stem of the failing question alone.
        gdbQuestions().Execute("ALTER TABLE v1questions RENAME TO bank");
        gdbQuestions().Execute("CREATE VIEW v1questions AS SELECT key, CASE WHEN key = '"
            + std::string(c.failing)
            + "' THEN abs(-9223372036854775807 - 1) ELSE StemText END AS StemText, CorrectText, "
              "AnswerChar, RationalText FROM bank");
        startTest(kTest, { QString::fromLatin1(c.first), QString::fromLatin1(c.failing) });
        frmQuestions& form = show();
        scriptForm(form, QString::fromLatin1(c.sent));
        if (c.digit != Qt::Key_unknown)
            driver::pressKey(form, form.ActiveControl(), c.digit);
        presenter.answer(vbOK);

        driver::click(form.cmdNext);
        if (frmQuestions* still = LoadedForm<frmQuestions>())
            driver::click(still->cmdNext);

        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_TRUE(presenter.boxes()[0].text.startsWith("Error: "))
            << presenter.boxes()[0].text.toStdString();
        EXPECT_EQ(presenter.boxes()[0].title, "Querying database");
        EXPECT_TRUE(App.Ended());
        EXPECT_EQ(Forms.Count(), 0);
        EXPECT_EQ(testState().gsUserAnswers[1], c.firstAnswer);
        EXPECT_EQ(testState().gsUserAnswers[2], "");
        EXPECT_EQ(testState().gsAltAnswerChar, "");
    }
}

// The key reaches the query as a parameter: a typed key holding a quote is only a missing key.
TEST_F(QuestionFormTest, AKeyWithAQuoteIsAMissingQuestion)
{
    openBank(kBank);
    startTest(kTest, { "00'001" });
    presenter.answer(vbOK);
    ShowForm<frmQuestions>();
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(
        presenter.boxes()[0].text, "INTERNAL ERROR: There is a problem loading question: 00'001.");
    EXPECT_TRUE(App.Ended());
}

TEST_F(QuestionFormTest, AChapterTheBankDoesNotNameShowsTopic)
{
    openBank(kBank);
    startTest(kTest, { "002001", "029001" });
    frmQuestions& form = show();
    EXPECT_EQ(form.lblTopic.Caption(), kChapter2Title);
    testState().giCurQuestion = 2;
    form.ShowQuestion();
    EXPECT_EQ(form.lblQuestCount.Caption(), "Question 2 of 2");
    EXPECT_EQ(form.lblTopic.Caption(), "Topic");
}

// Debug mode shows the correct answer, the key, the debug tools and the marks of the build.
TEST_F(QuestionFormTest, DebugModeShowsTheDebugTools)
{
    openBank(kBank);
    for (const char* marks : { "oN", "" }) {
        SCOPED_TRACE(marks);
        for (bool debug : { false, true }) {
            SCOPED_TRACE(debug);
            startTest(kTest, { "001001", "001003" });
            testState().gbDebug = debug;
            testState().gsDebugMarks = QString::fromLatin1(marks);
            frmQuestions& form = show();
            EXPECT_EQ(form.frameDebug.Visible(), debug);
            EXPECT_EQ(form.butQList.Visible(), debug);
            EXPECT_EQ(form.lblSelectedQs.Visible(), debug && *marks != '\0');
            EXPECT_EQ(form.lblCorrectAns.Caption(), debug ? "3" : "");
            EXPECT_EQ(form.lblID.Caption(), debug ? "001001" : "");
            if (debug) {
                EXPECT_EQ(form.lblSelectedQs.Caption(), marks);
            }
            EXPECT_EQ(testState().gsCorrectAnswers[1], "3");
            close();
        }
    }
}

// The close box asks whether to end the program and keeps the form either way.
TEST_F(QuestionFormTest, TheCloseBoxAsksToExitAndKeepsTheForm)
{
    openBank(kBank);
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    presenter.answer(vbNo);
    form.close();
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_TRUE(presenter.boxes()[0].text.contains("Are you sure you want to exit?"));
    EXPECT_EQ(LoadedForm<frmQuestions>(), &form);
}

} // namespace
