// The question form's buttons that move through a test: Next and Previous with the warning for an
// unanswered question and the walk along the incorrect answers, the end of a test or review, the
// main menu and the results; and the helpers of a question: calculator, hint, rationale and the
// answer check of an alternate item.
#include "app/testing/frmQuestions.h"

#include "app/core/AnswerRules.h"
#include "app/core/BookmarkStore.h"
#include "app/core/FormHelpers.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"
#include "app/core/frmMM.h"
#include "app/core/frmPleaseWait.h"
#include "app/review/frmTestResults.h"
#include "app/testing/Calculator.h"
#include "app/testing/CurrentQuestion.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/SendKeys.h"

#include <QStringList>

namespace velmora {

using namespace platform::forms;

namespace {

const QString kUnansweredWarning = QStringLiteral(
    "You have not answered this question. If you choose to continue, you will not be able to "
    "return to this question. Do you still wish to continue?  Click Yes to continue, No to "
    "answer this question.");
const QString kTestCompleted
    = QStringLiteral("You have completed your test.  Click OK to review your results or CANCEL "
                     "to return to the test.");
const QString kAllAnswered = QStringLiteral("You have answered all the Review questions.  ");
const QString kAllCorrect = QStringLiteral("All of the questions have been answered correctly.  ");
const QString kYesMainMenu = QStringLiteral("Click YES to go to the Main Menu.  ");
const QString kNoRetry
    = QStringLiteral("Click NO to retry the questions you answered incorrectly.  ");
const QString kCancelReview = QStringLiteral("Click CANCEL to return to the Review.");
const QString kNoReview = QStringLiteral("Click NO to return to the Review.");
const QString kNoFirstQuestion = QStringLiteral("Click NO to return to the first question.  ");
const QString kMainMenuPrompt = QStringLiteral("Are you sure you want to return to the Main Menu?");
const QString kNotBookmarked
    = QStringLiteral("  (If you have not bookmarked your test and would like to, click No.)");

const QString kHintCaption = QStringLiteral("H&int");
const QString kHideHintCaption = QStringLiteral("H&ide Hint");
const QString kHideRationale = QStringLiteral(" Hide R&ationale");
const QString kShowRationale = QStringLiteral(" Show R&ationale");
constexpr long kRed = 255;
constexpr long kBlack = 0;

int ask(const QString& text, int buttons)
{
    return MsgBox(text, buttons, AppTitle());
}

bool isFillIn(const QString& answerChar)
{
    return answerChar.contains(QStringLiteral("N2"));
}

} // namespace

void frmQuestions::cmdNext_Click()
{
    TestState& s = testState();
    DoEvents();
    if (!IsLoaded())
        return;
    if (readsItemAnswerOnNext())
        RecordItemAnswer();

    if (ConfirmLeaveUnanswered()) {
        if (s.giCurQuestion >= s.giNumQuestions) {
            ExitForm();
            if (bClosing)
                return;
        } else if (s.gbReviewIncorrect) {
            const int old = s.giCurQuestion;
            MoveInIncorrectList(false);
            if (bClosing)
                return;
            // Not moved on: the end of the review was cancelled.
            if (s.giCurQuestion > old)
                cmdPrevious.setEnabled(true);
            ShowQuestion();
        } else {
            ++s.giCurQuestion;
            cmdPrevious.setEnabled(true);
            ShowQuestion();
        }
        if (!IsLoaded())
            return;
    }
    HighlightCommandButton(*this, &txtNoFocus, false);
    caretIntoFillIn();
}

// An alternate item's page may have changed at any time (ticks made with the mouse after digit
// keys or after Check Answer, a resumed item answered again), so Next reads it each time, in every
// mode, and the same page is judged the same way; a page that gives nothing keeps the stored
// answer. A finished test under review keeps its answers.
bool frmQuestions::readsItemAnswerOnNext() const
{
    const TestState& s = testState();
    return !s.gsAltAnswerChar.isEmpty() && !s.gbReviewAnswers;
}

// The caret into the fill-in item's input.
void frmQuestions::caretIntoFillIn()
{
    const TestState& s = testState();
    if (!isFillIn(s.gsAltAnswerChar) || s.gbReviewAnswers)
        return;
    QuillonQuestion.SetFocus();
    SendKeys(QStringLiteral("{TAB}"), true);
}

void frmQuestions::cmdPrevious_Click()
{
    TestState& s = testState();
    if (!cmdPrevious.Enabled())
        return;
    if (s.gbReviewIncorrect)
        MoveInIncorrectList(true);
    else if (s.giCurQuestion > 1)
        --s.giCurQuestion;
    if (s.gbReviewIncorrect && vReviewMark == s.giCurQuestion)
        cmdPrevious.setEnabled(false);
    if (s.giCurQuestion == 1) {
        cmdPrevious.setEnabled(false);
        DoEvents();
        if (!IsLoaded())
            return;
    }
    ShowQuestion();
    if (!IsLoaded())
        return;
    caretIntoFillIn();
}

bool frmQuestions::ConfirmLeaveUnanswered()
{
    TestState& s = testState();
    if (s.gbReviewAnswers)
        return true;
    const QString stored = CurrentAnswer();
    const bool unanswered = stored.compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0
        || (s.giTestMode != kReview && TrimBlanks(stored).isEmpty());
    if (!unanswered)
        return true;
    s.gbSkipHighlight = true;
    return ask(kUnansweredWarning, vbYesNo | vbDefaultButton2) == vbYes;
}

bool frmQuestions::isIncorrect(int question) const
{
    const TestState& s = testState();
    return !IsAnswerCorrect(
        entryAt(s.gsUserAnswers, question), entryAt(s.gsCorrectAnswers, question));
}

bool frmQuestions::IncorrectExist()
{
    for (int i = 1; i <= testState().giNumQuestions; ++i) {
        if (isIncorrect(i))
            return true;
    }
    return false;
}

void frmQuestions::MoveInIncorrectList(bool goBack)
{
    TestState& s = testState();
    if (sIncorrectList.isEmpty()) {
        QStringList incorrect;
        for (int i = 1; i <= s.giNumQuestions; ++i) {
            if (!isIncorrect(i))
                continue;
            incorrect.push_back(QString::number(i));
            // In Review mode the question is to be answered again.
            if (s.giTestMode == kReview && i < static_cast<int>(s.gsUserAnswers.size()))
                s.gsUserAnswers[static_cast<std::size_t>(i)] = QStringLiteral(" ");
        }
        sIncorrectList = incorrect.join(u',');
        iIncorrectPos = 0;
    }
    const int count
        = sIncorrectList.isEmpty() ? 0 : CountFields(sIncorrectList, QStringLiteral(","));

    if (goBack) {
        if (iIncorrectPos <= 1) {
            cmdPrevious.setEnabled(false);
            return;
        }
        --iIncorrectPos;
        if (iIncorrectPos == 1)
            cmdPrevious.setEnabled(false);
    } else {
        if (iIncorrectPos >= count) {
            ExitForm();
            return;
        }
        ++iIncorrectPos;
    }
    s.giCurQuestion = GetField(iIncorrectPos, sIncorrectList, QStringLiteral(",")).toInt();
}

void frmQuestions::ExitForm()
{
    TestState& s = testState();
    switch (s.giTestMode) {
    case kPretest:
    case kTest:
    case kBookmark:
        if (!s.gbReviewAnswers) {
            if (s.giTestMode == kPretest)
                s.gbSkipHighlight = true;
            if (ask(kTestCompleted, vbOKCancel) != vbOK)
                return;
        }
        bClosing = true;
        // A resumed test that is finished needs its bookmark no more. One that cannot be deleted
        // (the failure shown) stays, and the results come all the same.
        if (s.giTestMode == kBookmark && !s.gbReviewAnswers)
            DeleteBookmark(s.gsBookmarkPassword);
        showResults();
        return;
    case kReview:
        endReview();
        return;
    default:
        return;
    }
}

void frmQuestions::endReview()
{
    TestState& s = testState();
    s.gbSkipHighlight = true;
    const bool incorrect = IncorrectExist();
    if (incorrect && !s.gbRetryDone) {
        const int answer
            = ask(kAllAnswered + kYesMainMenu + kNoRetry + kCancelReview, vbYesNoCancel);
        if (answer == vbYes)
            leaveReviewToMainMenu();
        else if (answer == vbNo)
            retryIncorrect();
        return;
    }
    if (incorrect) {
        if (ask(kAllAnswered + kYesMainMenu + kNoReview, vbYesNo) == vbYes)
            leaveReviewToMainMenu();
        return;
    }
    if (ask(kAllCorrect + kYesMainMenu + kNoFirstQuestion, vbYesNo) == vbYes) {
        leaveReviewToMainMenu();
        return;
    }
    s.giCurQuestion = 1;
    s.gbReviewIncorrect = false;
    cmdPrevious.setEnabled(false);
    ShowQuestion();
    s.gbRetryDone = true;
}

// Only the incorrect questions again, their answers blanked, from the first of them.
void frmQuestions::retryIncorrect()
{
    TestState& s = testState();
    s.gbReviewIncorrect = true;
    s.giCurQuestion = 0;
    MoveInIncorrectList(false);
    cmdPrevious.setEnabled(false);
    StoreCurrentAnswer(QStringLiteral(" "));
    if (!IsFormLoaded(QStringLiteral("frmQuestions")))
        return;
    bBlankPagePending = true;
    bActivatePending = true;
    ShowQuestion();
    bActivatePending = false;
    s.gbRetryDone = true;
}

void frmQuestions::leaveReviewToMainMenu()
{
    bClosing = true;
    ResetSession();
    ShowForm<frmMM>();
    Unload();
}

// The results form reads the test state, which is kept.
void frmQuestions::showResults()
{
    ShowForm<frmTestResults>();
    Unload();
}

void frmQuestions::cmdResults_Click()
{
    showResults();
}

void frmQuestions::cmdMainMenu_Click()
{
    TestState& s = testState();
    s.gbSkipHighlight = true;
    Screen.setMousePointer(vbHourglass);
    const bool testInProgress = s.giTestMode == kTest && !s.gbReviewAnswers;
    if (AskYesNo(testInProgress ? kMainMenuPrompt + kNotBookmarked : kMainMenuPrompt)
        && (s.giTestMode != kBookmark || replaceResumedBookmark())) {
        ResetSession();
        ShowForm<frmMM>();
        Unload();
    }
    Screen.setMousePointer(vbDefault);
}

// A resumed test, also one finished and under review, is stored again under its password as it
// stands now; false (the failure shown) when the old bookmark had to be kept.
bool frmQuestions::replaceResumedBookmark()
{
    Screen.setMousePointer(vbHourglass);
    ShowForm<frmPleaseWait>();
    DoEvents();
    const bool replaced = ReplaceBookmark(testState().gsBookmarkPassword);
    UnloadForm<frmPleaseWait>();
    DoEvents();
    Screen.setMousePointer(vbDefault);
    return replaced && IsLoaded();
}

void frmQuestions::cmdCalculator_Click()
{
    if (!StartCalculator())
        ShowNotice(QStringLiteral("The calculator could not be started."));
}

// The hint passage of the stem in red while the button reads "H&ide Hint", in black otherwise.
void frmQuestions::cmdHints_Click()
{
    txtQuestion.setSelStart(GetField(1, vHintRange, QStringLiteral(",")).toInt());
    txtQuestion.setSelLength(GetField(2, vHintRange, QStringLiteral(",")).toInt());
    txtQuestion.setHideSelection(true);
    const bool show = cmdHints.Caption() == kHintCaption;
    txtQuestion.setSelStyleFlag(true);
    txtQuestion.setSelBold(false);
    txtQuestion.setSelColor(show ? kRed : kBlack);
    cmdHints.setCaption(show ? kHideHintCaption : kHintCaption);
    txtQuestion.setSelLength(0);
    txtQuestion.setHideSelection(false);
}

// Beside an ECG strip only the rationale's text is shown or hidden; the strip and its panel stay.
void frmQuestions::cmdRationale_Click()
{
    const bool show = cmdRationale.Caption() != kHideRationale;
    cmdRationale.setCaption(show ? kHideRationale : kShowRationale);
    if (bEcgShown) {
        txtRationale.setVisible(show);
        return;
    }
    frameRationale.setVisible(show);
    lblFix.setVisible(show);
}

void frmQuestions::cmdCheckAnswer_Click()
{
    RecordItemAnswer();
    if (!TrimBlanks(CurrentAnswer()).isEmpty())
        return;
    ShowNotice(QStringLiteral("You have not answered the question."));
    if (!isFillIn(testState().gsAltAnswerChar))
        return;
    // The page again, its input empty, with the caret in it.
    BuildAnswerHtml();
    QuillonQuestion.SetFocus();
}

} // namespace velmora
