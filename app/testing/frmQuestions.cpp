/*
 * Shows one question of the shared test state at a time and reacts to mouse, keys and buttons,
 * with option controls for classic items and an HTML control for alternate ones. Loading the form
 * settles the question index and the buttons; the first activation then calls ShowQuestion, which
 * loads the item and fills in the rest by test mode. LoadQuestion has to run before the other
 * steps, because it sets gsAltAnswerChar, which is empty for a classic item and decides how focus
 * and digit keys are treated. The queries here share rsQuestion and close it after reading, so
 * that the next one can reuse it.
 */
#include "app/testing/frmQuestions.h"

#include "app/core/BookmarkStore.h"
#include "app/core/Databases.h"
#include "app/core/FormHelpers.h"
#include "app/core/HtmlControlSavedValues.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"
#include "app/core/modLibrary.h"
#include "app/testing/ClassicText.h"
#include "app/testing/CurrentQuestion.h"
#include "app/testing/OptionLayout.h"
#include "platform/base/Cp1252.h"
#include "platform/dao/Value.h"
#include "platform/forms/Application.h"
#include "platform/forms/OleColor.h"

#include <algorithm>
#include <vector>

namespace velmora {

using namespace platform::forms;
using platform::dao::Value;

namespace {

constexpr long kWhite = 0xFFFFFF;
constexpr long kBlack = 0;
// Colour values hold blue in the highest byte and red in the lowest: 0xBD is blue 189, 0xF7 green
// 247, 0xFF red 255.
constexpr long kPanelColour = 0xBDF7FF; // RGB 255, 247, 189
constexpr long kLowerMenuColour = 0x808000;
constexpr int kClassicBackDropHeight = 270;
// The index of the sixteen-colour palette that colours the correct rectangle.
constexpr int kPaletteGreen = 2;
// The cover starts 2 pixels below the top of the backdrop, so it ends 5 pixels above the bottom of
// the classic one: 270 - 2 - 263 = 5.
constexpr int kCoverHeight = 263;
// How far Page Down and Page Up scroll the rationale.
constexpr int kRationaleStep = 1860;

// Shared, because loadClassicStem compares the caption of lblTestMode with the text that
// ShowQuestion put there; the two must stay equal.
const QString kReviewCaption = QStringLiteral("Review");

Value text(const QString& value)
{
    // The parameter goes to the database as UTF-8, the encoding that fieldText expects on the way
    // back.
    return Value(value.toStdString());
}

QString fieldText(const platform::dao::Recordset& rs, const char* name)
{
    return QString::fromStdString(rs.Fields(name).text());
}

void handOn(int, int, float, float)
{
    SetHandCursor(QStringLiteral("on"));
}

void handOff(int, int, float, float)
{
    SetHandCursor(QStringLiteral("off"));
}

} // namespace

frmQuestions::frmQuestions()
    : Form(QStringLiteral("frmQuestions"))
    , QuillonQuestion(*this, QStringLiteral("QuillonQuestion"), QuestionsControlValues())
{
    // The scale mode is set before layOut, whose Move calls give their coordinates in pixels. Key
    // preview lets Form_KeyDown see the digit and page keys while a control has the focus.
    setScaleMode(vbPixels);
    setKeyPreview(true);
    layOut();
    setTabOrder();
    wireEvents();
}

// The design: the mode, count and topic along the top; the white backdrop of the question area
// with the stem and the four options below it; the rationale panel under that; the buttons along
// the bottom, the rationale and check buttons at the right edge of the question and rationale area.
void frmQuestions::layOut()
{
    // The form's own size is in twips, unlike the positions below. At 15 twips to a pixel it is
    // 806 by 580 pixels, which is where the lower menu band ends: 806 wide, and 544 + 36 high.
    setWidth(12090);
    setHeight(8700);

    for (Label* heading : { &lblTestMode, &lblQuestCount, &lblTopic }) {
        heading->setFontName(QStringLiteral("Arial"));
        heading->setFontSize(10);
        heading->setFontBold(true);
    }
    lblTestMode.setFontSize(12);
    lblTestMode.Move(12, 6, 120, 22);
    lblQuestCount.Move(140, 8, 200, 20);
    lblTopic.setAlignment(vbRightJustify);
    lblTopic.Move(350, 8, 444, 20);

    lblFix.setBackColor(kPanelColour);
    lblFix.Move(8, 300, 692, 24);
    frameRationale.setBackColor(kPanelColour);
    frameRationale.Move(8, 322, 692, 200);
    lblRationale1.setFontName(QStringLiteral("Arial"));
    lblRationale1.setFontBold(true);
    lblRationale1.Move(8, 14, 540, 20);
    picECG.setBackColor(kPanelColour);
    picECG.Move(552, 8, 132, 28);
    picECG.setVisible(false);
    underRationale.Move(8, 40, 676, 152);
    txtRationale.Move(8, 40, 676, 152);
    txtRationale.setVisible(false);

    lblBackDrop.setBackColor(kWhite);
    // The backdrop ends at 30 + 270 = 300, exactly where lblFix begins, so a new height here or in
    // kClassicBackDropHeight also concerns the rationale panel.
    lblBackDrop.Move(8, 30, 692, kClassicBackDropHeight);
    txtQuestion.Move(40, 36, 652, 110);
    for (int i = 0; i < txtAnswer.Count(); ++i) {
        // The tops are 115, 151, 187 and 223 for the four options. A text control beyond the last
        // option wraps round to the slot of an earlier one and starts hidden, so the two never
        // show together at first.
        const int slot = i % optAnswer.Count();
        const int top = kFirstOptionTop + slot * kOptionStep;
        if (i < optAnswer.Count()) {
            optAnswer(i).setBackColor(kWhite);
            optAnswer(i).Move(16, top + 4, 20, 20);
        }
        txtAnswer(i).Move(40, top, 652, kOptionStep - 2);
        txtAnswer(i).setUserSelection(false);
        txtAnswer(i).setVisible(i < optAnswer.Count());
    }
    QuillonQuestion.Move(12, 34, 684, 240);
    QuillonQuestion.setVisible(false);
    imgQuestion.Move(200, 80, 300, 200);
    imgQuestion.setVisible(false);
    lblRemoveBorder.setBackColor(kWhite);
    // The strip has the left edge, top and width of QuillonQuestion and is 3 pixels high, so it
    // covers just the upper edge of that control.
    lblRemoveBorder.Move(12, 34, 684, 3);
    lblRemoveBorder.setVisible(false);
    // The marker is 20 by 20, so that it is centred on the point clicked; the rectangle's edges
    // are green and 3 thick.
    showClickedHere.Move(0, 0, 20, 20);
    showClickedHere.setVisible(false);
    for (int i = 0; i < showCorrectLoc.Count(); ++i) {
        showCorrectLoc(i).setBackColor(QBColor(kPaletteGreen));
        showCorrectLoc(i).Move(0, 0, 3, 3);
        showCorrectLoc(i).setVisible(false);
    }
    // The cover hides the question area while an item is being loaded. It is locked and left out
    // of the tab order, so the user can neither type into it nor tab to it.
    txtCover.setLocked(true);
    txtCover.setTabStop(false);
    txtCover.Move(10, 32, 688, kCoverHeight);

    frameDebug.setCaption(QStringLiteral("Debug"));
    frameDebug.Move(704, 30, 98, 140);
    frameDebug.setVisible(false);
    butDebug.setCaption(QStringLiteral("Enter correct ans&wer"));
    butDebug.Move(4, 16, 90, 24);
    butGoTo.setCaption(QStringLiteral("Go to"));
    butGoTo.Move(4, 44, 90, 24);
    lblDebug.Move(4, 72, 90, 18);
    lblCorrectAns.Move(4, 92, 90, 18);
    lblID.Move(4, 112, 90, 18);
    butQList.setCaption(QStringLiteral("Show Q IDs"));
    butQList.Move(704, 176, 98, 24);
    butQList.setVisible(false);
    lstQIDs.setSorted(true);
    lstQIDs.Move(520, 36, 176, 258);
    lstQIDs.setVisible(false);
    lblSelectedQs.setFontName(QStringLiteral("Courier New"));
    lblSelectedQs.setFontSize(8);
    lblSelectedQs.Move(8, 524, 692, 18);
    lblSelectedQs.setVisible(false);

    lblLowerMenu.setBackColor(kLowerMenuColour);
    lblLowerMenu.Move(0, 544, 806, 36);
    cmdRationale.setCaption(QStringLiteral(" Hide R&ationale"));
    cmdRationale.Move(706, 322, 94, 28);
    cmdCheckAnswer.setCaption(QStringLiteral("&Check Answer"));
    cmdCheckAnswer.Move(706, 356, 94, 28);
    // The slot gives the left edge as 16 + slot * 112, so slot 6 starts at 688. Results and
    // Bookmark share slot 2: HideModeButtons hides at least one of them in each of the four test
    // modes, and a change there must keep it so.
    const struct {
        CommandButton* button;
        const char* caption;
        int slot;
    } row[] = { { &cmdHelp, "&Help", 0 }, { &cmdCalculator, "Ca&lculator", 1 },
        { &cmdResults, "&Results", 2 }, { &cmdBookmark, "B&ookmark", 2 }, { &cmdHints, "H&int", 3 },
        { &cmdPrevious, "< &Previous", 4 }, { &cmdNext, "&Next >", 5 },
        { &cmdMainMenu, "&Main Menu", 6 } };
    for (const auto& b : row) {
        b.button->setCaption(QString::fromLatin1(b.caption));
        b.button->Move(static_cast<float>(16 + b.slot * 112), 548, 104, 28);
    }
    // The control has no size but stays visible, so it can hold the focus without the user seeing
    // where the focus is.
    txtNoFocus.setTabStop(false);
    txtNoFocus.Move(0, 0, 0, 0);
}

// The buttons come first in the tab order, in the order the user meets them; every other control
// keeps its place after them.
void frmQuestions::setTabOrder()
{
    Control* const buttons[] = { &cmdRationale, &cmdCheckAnswer, &cmdHelp, &cmdCalculator,
        &cmdResults, &cmdBookmark, &cmdHints, &cmdPrevious, &cmdNext, &cmdMainMenu };
    int next = 0;
    for (Control* button : buttons)
        button->setTabIndex(next++);
    // The ten buttons have taken 0 to 9, so the first of the other controls gets 10.
    for (Control* control : Controls()) {
        if (std::find(std::begin(buttons), std::end(buttons), control) == std::end(buttons))
            control->setTabIndex(next++);
    }
}

void frmQuestions::wireEvents()
{
    // The button pointer is captured by value, since the loop variable is gone by the time the
    // event fires.
    for (CommandButton* button : { &cmdRationale, &cmdCheckAnswer, &cmdHelp, &cmdCalculator,
             &cmdResults, &cmdBookmark, &cmdHints, &cmdPrevious, &cmdNext, &cmdMainMenu })
        button->GotFocus = [this, button] { commandButton_GotFocus(*button); };
    for (CommandButton* button :
        { &cmdMainMenu, &cmdHelp, &cmdNext, &cmdPrevious, &cmdHints, &cmdCalculator, &cmdBookmark })
        button->MouseMove = handOn;
    // Events of a control array carry the index of the element first; the wrapper drops it to fit
    // the common handler.
    optAnswer.MouseMove
        = [](int, int Button, int Shift, float X, float Y) { handOn(Button, Shift, X, Y); };
    txtAnswer.MouseMove
        = [](int, int Button, int Shift, float X, float Y) { handOn(Button, Shift, X, Y); };
    // Leaving a button usually means entering this band or the bare form, and both put the normal
    // pointer back.
    lblLowerMenu.MouseMove = handOff;
    optAnswer.Click = [this](int Index) { optAnswer_Click(Index); };

    // The text and marker controls leave every button normal when they get the focus.
    const auto allButtonsNormal = [this] { HighlightCommandButton(*this, &txtNoFocus, false); };
    for (Control* control :
        { static_cast<Control*>(&txtQuestion), static_cast<Control*>(&txtRationale),
            static_cast<Control*>(&txtCover), static_cast<Control*>(&showClickedHere) })
        control->GotFocus = allButtonsNormal;
    showCorrectLoc.GotFocus = [allButtonsNormal](int) { allButtonsNormal(); };
    optAnswer.GotFocus = [allButtonsNormal](int) { allButtonsNormal(); };
    txtAnswer.GotFocus = [allButtonsNormal](int) { allButtonsNormal(); };
    // The option texts are read only and cannot be selected or dragged; a click on one chooses
    // its option.
    txtAnswer.Click = [this](int Index) { txtAnswer_Click(Index); };
    // Both views share one pair of handlers, which are told by reference which view the mouse is
    // over.
    for (RichTextView* view : { &txtQuestion, &txtRationale }) {
        view->MouseDown
            = [this, view](int, int, float X, float Y) { textView_MouseDown(*view, X, Y); };
        view->MouseMove
            = [this, view](int, int, float X, float Y) { textView_MouseMove(*view, X, Y); };
    }

    cmdHelp.Click = [this] { cmdHelp_Click(); };
    cmdCalculator.Click = [this] { cmdCalculator_Click(); };
    cmdResults.Click = [this] { cmdResults_Click(); };
    cmdBookmark.Click = [this] { cmdBookmark_Click(); };
    cmdHints.Click = [this] { cmdHints_Click(); };
    cmdPrevious.Click = [this] { cmdPrevious_Click(); };
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdMainMenu.Click = [this] { cmdMainMenu_Click(); };
    cmdRationale.Click = [this] { cmdRationale_Click(); };
    cmdCheckAnswer.Click = [this] { cmdCheckAnswer_Click(); };

    imgQuestion.MouseDown = [this](int Button, int Shift, float X, float Y) {
        imgQuestion_MouseDown(Button, Shift, X, Y);
    };
    QuillonQuestion.GotFocus = [this] { QuillonQuestion_GotFocus(); };
    QuillonQuestion.LostFocus = [this] { QuillonQuestion_LostFocus(); };
    QuillonQuestion.onKeyDown(
        [this](int& KeyCode, int Shift) { QuillonQuestion_KeyDown(KeyCode, Shift); });
    QuillonQuestion.onMouseMove([this](int Button, int Shift, int x, int y) {
        QuillonQuestion_MouseMove(Button, Shift, x, y);
    });
    QuillonQuestion.onObjectStatusChange(
        [this](QString& URL, int Status) { QuillonQuestion_ObjectStatusChange(URL, Status); });
    QuillonQuestion.onBeforeNavigate(
        [this](QString& URL, int mFlags, int nHandle, QString& TargetName, QString& TextToPost,
            QString& ExtraHeaders, bool& Cancel) {
            QuillonQuestion_BeforeNavigate(
                URL, mFlags, nHandle, TargetName, TextToPost, ExtraHeaders, Cancel);
        });
    butDebug.Click = [this] { butDebug_Click(); };
    butGoTo.Click = [this] { butGoTo_Click(); };
    butQList.Click = [this] { butQList_Click(); };
}

// Prepares the state and the controls but shows no question; that waits for the first activation.
// The index is settled before the Previous button is judged by it.
void frmQuestions::Form_Load()
{
    TestState& s = testState();
    // Set until the first activation has finished. Meanwhile it also keeps the Calculator and Hint
    // buttons from being highlighted when they get the focus.
    bActivatePending = true;
    QuillonQuestion.SetHiddenFlag(QString(), 0);
    txtCover.Move(
        lblBackDrop.Left() + 2, lblBackDrop.Top() + 2, lblBackDrop.Width() - 4, kCoverHeight);
    // Makes the first alternate item load an empty page before its own.
    bBlankPagePending = true;
    QuillonQuestion.setKeepForwardHistory(0);
    FormSetup(*this);
    setCaption(AppTitle());
    txtQuestion.setDisplaySetting(1);
    txtRationale.setDisplaySetting(1);
    txtQuestion.setDisplaySwitch(true);
    sIncorrectList.clear();
    lblTopic.setCaption(QStringLiteral("Topic"));

    if (s.giTestMode == kBookmark) {
        // A resumed test keeps its place, brought into range: 12 of 10 questions becomes 10, and 0
        // becomes 1. The upper limit is applied last, so with no questions the index ends at 0.
        if (s.giCurQuestion < 1)
            s.giCurQuestion = 1;
        if (s.giCurQuestion > s.giNumQuestions)
            s.giCurQuestion = s.giNumQuestions;
    } else if (s.giNumQuestions >= 1) {
        s.giCurQuestion = 1;
    }
    if (s.giCurQuestion == 1)
        cmdPrevious.setEnabled(false);
    if (s.giTestMode != kReview)
        cmdHints.setVisible(false);
    // The index 0 lies before the first question, so the move to an incorrect one starts from
    // there and not from the 1 set above. If bClosing is set afterwards, the rest of the setup is
    // skipped.
    if (s.gbReviewIncorrect) {
        s.giCurQuestion = 0;
        MoveInIncorrectList(false);
        if (bClosing)
            return;
    }
    cmdResults.setEnabled(s.gbReviewAnswers);
    HideModeButtons();
    // The debug controls were hidden in layOut and stay so unless debug mode is on.
    if (!s.gbDebug)
        return;
    frameDebug.setVisible(true);
    butQList.setVisible(true);
    // The marks of the test just built: classic ("o") and alternate ("N") items by position.
    lblSelectedQs.setCaption(s.gsDebugMarks);
    lblSelectedQs.setVisible(!s.gsDebugMarks.isEmpty());
}

// Acts only on the first activation: a later one (after another form was active) changes nothing.
void frmQuestions::Form_Activate()
{
    const TestState& s = testState();
    if (!bActivatePending)
        return;
    // Loading can fail and end the program, so the form may no longer be loaded afterwards;
    // nothing below may touch it then.
    ShowQuestion();
    if (!IsLoaded())
        return;
    // ShowQuestion sets this mark itself for a Test or a resumed one, but not for a Pretest, whose
    // review of incorrect answers gets it here.
    if (s.gbReviewAnswers && s.gbReviewIncorrect)
        vReviewMark = s.giCurQuestion;
    bClosing = false;
    // Cleared only after ShowQuestion, so the focus changes made there still count as part of the
    // activation.
    bActivatePending = false;
    caretIntoFillIn();
}

// Only hides and never shows a button again, so it relies on a freshly loaded form. In Pretest and
// Test, Previous is missing while the test is being taken and present in its review.
void frmQuestions::HideModeButtons()
{
    const TestState& s = testState();
    std::vector<CommandButton*> hidden;
    switch (s.giTestMode) {
    case kPretest:
    case kBookmark:
        if (s.gbReviewAnswers)
            hidden = { &cmdBookmark };
        else
            hidden = { &cmdBookmark, &cmdResults, &cmdPrevious };
        break;
    case kReview:
        hidden = { &cmdBookmark, &cmdResults };
        break;
    case kTest:
        if (s.gbReviewAnswers)
            hidden = { &cmdBookmark };
        else
            hidden = { &cmdResults, &cmdPrevious };
        break;
    default:
        break;
    }
    for (CommandButton* button : hidden)
        button->setVisible(false);
}

// Runs in three stages: count and strip, the item by test mode, then the focus. When LoadQuestion
// fails, it returns at once with the cover still up, so no half-filled question is seen.
void frmQuestions::ShowQuestion()
{
    TestState& s = testState();
    ShowQuestionCount();
    ShowEcgStrip();
    switch (s.giTestMode) {
    case kPretest:
        cmdPrevious.setVisible(s.gbReviewAnswers);
        lblTestMode.setCaption(QStringLiteral("Pretest"));
        cmdBookmark.setEnabled(false);
        if (!LoadQuestion())
            return;
        showTestQuestion();
        break;
    case kReview:
        lblTestMode.setCaption(kReviewCaption);
        cmdBookmark.setEnabled(false);
        if (!LoadQuestion())
            return;
        LoadCorrectAnswer();
        ShowTopicTitle();
        LoadAnswerTexts();
        ClearAnswersBoxes();
        RestoreAnswer();
        // In Review mode a question without a stored answer, or with only blanks, keeps its
        // rationale hidden so that it does not give the answer away. The heading is emptied and
        // turned white to match.
        if (TrimBlanks(CurrentAnswer()).isEmpty()) {
            txtRationale.setVisible(false);
            lblRationale1.setCaption(QString());
            lblRationale1.setBackColor(kWhite);
            lblRationale1.setForeColor(kBlack);
        } else {
            ShowRationale();
        }
        break;
    case kTest:
    case kBookmark:
        // A resumed bookmark is a test like any other.
        lblTestMode.setCaption(QStringLiteral("Test"));
        cmdPrevious.setVisible(s.gbReviewAnswers);
        cmdBookmark.setEnabled(true);
        if (s.giTestMode == kBookmark) {
            // A resumed test may follow a state in which the panel was hidden, so it is brought
            // back before the question loads.
            frameRationale.setVisible(true);
            lblFix.setVisible(true);
        }
        if (!LoadQuestion())
            return;
        if (s.gbReviewAnswers) {
            // Undoes the enabling above: a finished test under review has no place to bookmark.
            cmdBookmark.setEnabled(false);
            vReviewMark = s.giCurQuestion;
        }
        showTestQuestion();
        break;
    default:
        break;
    }
    // LoadQuestion hides the strip, although ShowEcgStrip ran before it, so it has to be made
    // visible again here.
    if (bEcgShown)
        picECG.setVisible(true);

    // Review is tested first, so even a fill-in item leaves the focus on Next there, not in the
    // page. Otherwise a fill-in item gets it for typing, and a classic item leaves it where it
    // was.
    if (s.gbReviewAnswers) {
        cmdNext.SetFocus();
        HighlightCommandButton(*this, &cmdNext, false);
    } else if (s.gsAltAnswerChar.contains(QStringLiteral("N2"))) {
        QuillonQuestion.SetFocus();
    } else if (s.gsAltAnswerChar.contains(QStringLiteral("N1"))) {
        // The focus passes through the page and rests on txtNoFocus, so that digit keys reach
        // Form_KeyDown.
        txtNoFocus.SetFocus();
        QuillonQuestion.SetFocus();
        DoEvents();
        txtNoFocus.SetFocus();
    }
    // Lifted last, so that the user sees the finished question and not the steps of building it.
    txtCover.setVisible(false);
}

// A question of a Pretest, Test or resumed test, loaded: shown empty, or, while the finished test
// is reviewed, with the correct option marked, the stored answer and the rationale.
void frmQuestions::showTestQuestion()
{
    LoadCorrectAnswer();
    LookupProcess();
    LookupNeeds();
    ShowTopicTitle();
    LoadAnswerTexts();
    // While the test is being taken, the method ends here, before the steps that would reveal the
    // correct option or the rationale.
    if (!testState().gbReviewAnswers) {
        ClearAnswersBoxes();
        return;
    }
    MarkCorrectOption();
    RestoreAnswer();
    ShowRationale();
}

bool frmQuestions::LoadQuestion()
{
    TestState& s = testState();
    // DoEvents lets the cover be painted before the controls beneath it change.
    txtCover.setVisible(true);
    DoEvents();
    picECG.setVisible(false);

    const QString key = CurrentKey();
    // The key may come from a tester (debug mode), so it goes in as a parameter.
    if (!OpenQuestionRecordset(
            QStringLiteral(
                "select StemText, CorrectText, AnswerChar from v1Questions where key = ?"),
            rsQuestion, { text(key) })) {
        // The item shown before must not pass for this one (Next would store its answer here).
        // The failure has been shown; the program ends as it does for a missing question.
        s.gsAltAnswerChar.clear();
        End();
        return false;
    }
    // The query worked but the bank has no such key, for instance when the index is out of range
    // and CurrentKey gives the empty text.
    if (rsQuestion.Eof()) {
        rsQuestion.Close();
        ShowNotice(
            QStringLiteral("INTERNAL ERROR: There is a problem loading question: ") + key + ".");
        End();
        return false;
    }

    // These belong to the question shown before and would otherwise lie over the new one.
    showClickedHere.setVisible(false);
    ShowHotSpots(QStringLiteral("off"));
    cmdRationale.setVisible(false);
    cmdCheckAnswer.setVisible(false);
    if (TrimBlanks(CurrentAnswer()).isEmpty()) {
        frameRationale.setVisible(true);
        lblFix.setVisible(true);
    }
    cmdHints.setEnabled(true);
    // Emptied before the kind is known and filled only for an alternate item, so that a classic
    // one never inherits the key of its predecessor.
    s.gsAltAnswerChar.clear();

    // Read before the recordset is closed, since both branches below close it before using the
    // stem.
    QString stem = fieldText(rsQuestion, "StemText");
    // A null CorrectText marks an alternate item, not an empty one. Its answer key, such as
    // "N2:40", then tells the kind, and the classic stem, options and hints are put out of use.
    if (rsQuestion.Fields("CorrectText").isNull()) {
        s.gsAltAnswerChar = fieldText(rsQuestion, "AnswerChar");
        cmdHints.setEnabled(false);
        txtQuestion.setVisible(false);
        for (int i = 0; i < optAnswer.Count(); ++i) {
            txtAnswer(i).setVisible(false);
            optAnswer(i).setVisible(false);
        }
        rsQuestion.Close();
        if (bBlankPagePending) {
            QString blank = QStringLiteral("<html><head></head><body></body></html>");
            LoadItemPage(blank);
            bBlankPagePending = false;
        }
        lblDebug.setCaption(QStringLiteral("5"));
        DoEvents();
        LoadItemPage(stem);
        lblDebug.setCaption(QStringLiteral("6"));
        DoEvents();
    } else {
        rsQuestion.Close();
        loadClassicStem(stem);
    }

    // rsQuestion is closed by now in both branches, so LoadCorrectAnswer can open it again. It
    // also has to run before the caption is read from gsCorrectAnswers.
    if (s.gbDebug) {
        LoadCorrectAnswer();
        lblCorrectAns.setCaption(entryAt(s.gsCorrectAnswers, s.giCurQuestion));
        lblID.setCaption(key);
    }
    return true;
}

void frmQuestions::loadClassicStem(const QString& stemText)
{
    const TestState& s = testState();
    // The same controls serve one question after another, so whatever an alternate item showed,
    // hid or resized is put back first.
    imgQuestion.setVisible(false);
    QuillonQuestion.setVisible(false);
    lblBackDrop.setHeight(kClassicBackDropHeight);
    lblRemoveBorder.setVisible(false);
    txtQuestion.setVisible(true);
    for (int i = 0; i < optAnswer.Count(); ++i) {
        txtAnswer(i).setVisible(true);
        optAnswer(i).setVisible(true);
    }
    txtQuestion.setHideSelection(true);
    DoEvents();

    // The markers take their brace form before the HTML load, which would swallow them as unknown
    // tags; the searches for "{!g" and "{!h" below depend on it too.
    const QString stem = ConvertTagMarkers(WrapSubSup(stemText));
    // The view gets the stem in the system code page, as the item texts are stored.
    const std::string bytes = platform::base::qstringToCp1252(ClassicHtml(stem));
    DoEvents();
    txtQuestion.LoadHtmlBytes(bytes);
    DoEvents();
    txtQuestion.setHideSelection(false);
    DoEvents();

    // Glossary terms and hints are offered in Review mode only. The searches use the string and
    // not the view, and the formatting comes before the markers are stripped from the view. A stem
    // without a hint marker disables the Hint button, which LoadQuestion had enabled.
    if (s.giTestMode == kReview && lblTestMode.Caption() == kReviewCaption) {
        if (stem.contains(QStringLiteral("{!g")))
            FormatMarkers(QStringLiteral("glossary"), txtQuestion);
        if (!stem.contains(QStringLiteral("{!h")))
            cmdHints.setEnabled(false);
    }
    StripQuestionMarkers();
    // The hint passage starts uncoloured for every question.
    cmdHints.setCaption(QStringLiteral("H&int"));
    txtQuestion.setHideSelection(false);
    txtQuestion.setVisible(true);
}

// A chapter the bank does not list shows "Topic", never the title of the question before.
void frmQuestions::ShowTopicTitle()
{
    // The first three characters of a key are its chapter: "012003" belongs to chapter "012".
    const QString chapter = CurrentKey().left(3);
    if (!OpenQuestionRecordset(QStringLiteral("select ChapTitle from v1chapters where chapnum = ?"),
            rsQuestion, { text(chapter) }))
        return;
    lblTopic.setCaption(
        rsQuestion.Eof() ? QStringLiteral("Topic") : fieldText(rsQuestion, "chaptitle"));
    rsQuestion.Close();
}

void frmQuestions::ShowQuestionCount()
{
    const TestState& s = testState();
    lblQuestCount.setCaption(
        QStringLiteral("Question %1 of %2").arg(s.giCurQuestion).arg(s.giNumQuestions));
}

// Copies the answer key from the bank into gsCorrectAnswers in upper case, so "n2:40" is stored as
// "N2:40". If the query fails, the key is not found or the index is out of range, the array stays
// as it was.
void frmQuestions::LoadCorrectAnswer()
{
    TestState& s = testState();
    if (!OpenQuestionRecordset(QStringLiteral("select answerchar from v1Questions where key = ?"),
            rsQuestion, { text(CurrentKey()) }))
        return;
    if (!rsQuestion.Eof() && s.giCurQuestion >= 0
        && s.giCurQuestion < static_cast<int>(s.gsCorrectAnswers.size()))
        s.gsCorrectAnswers[static_cast<std::size_t>(s.giCurQuestion)]
            = fieldText(rsQuestion, "answerchar").toUpper();
    rsQuestion.Close();
}

void frmQuestions::Form_KeyDown(int& KeyCode, int)
{
    const TestState& s = testState();
    // The page keys scroll the rationale only while it is visible. They then fall through to the
    // range test below, which ends the method for them.
    if (KeyCode == vbKeyPageDown && txtRationale.Visible())
        txtRationale.setScrollTop(txtRationale.ScrollTop() + kRationaleStep);
    else if (KeyCode == vbKeyPageUp && txtRationale.Visible())
        txtRationale.setScrollTop(txtRationale.ScrollTop() - kRationaleStep);

    // The digits of the main keyboard only; the keypad's are not handled.
    if (KeyCode < vbKey0 + 1 || KeyCode > vbKey0 + 9)
        return;
    // The key code of 3 is 51 and that of 0 is 48, so n is 3 and picks optAnswer(2), as the array
    // counts from 0.
    const int n = KeyCode - vbKey0;
    // Only an option shown can be chosen: an item with fewer options hides the others.
    if (s.gsAltAnswerChar.isEmpty() && n <= optAnswer.Count() && optAnswer(n - 1).Visible()) {
        // Selected silently and then handled once.
        bSilentSelect = true;
        optAnswer(n - 1).setValue(true);
        bSilentSelect = false;
        optAnswer_Click(n - 1);
        return;
    }
    // In a check-box item the digit switches its box on or off, so several can be chosen; a digit
    // above the number of boxes does nothing. The focus goes to Next, where key preview still
    // passes further digits to this handler.
    if (s.gsAltAnswerChar.contains(QStringLiteral("N1:")) && n <= s.giNumAnswerBoxes) {
        ToggleCheckboxAnswer(n);
        DoEvents();
        cmdNext.SetFocus();
    }
}

void frmQuestions::Form_KeyPress(int&)
{
}

void frmQuestions::Form_MouseMove(int Button, int Shift, float X, float Y)
{
    handOff(Button, Shift, X, Y);
}

void frmQuestions::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // Cancel is handed on by reference, so the question can keep the form open.
    AskExitOnClose(Cancel, UnloadMode);
}

void frmQuestions::Form_Unload(int&)
{
}

// Check Answer and Bookmark never take the highlight, nor does Previous while disabled. Calculator
// and Hint are passed over only until the first activation is done, so a focus they receive while
// the form opens leaves them plain.
void frmQuestions::commandButton_GotFocus(CommandButton& button)
{
    if (&button == &cmdCheckAnswer || &button == &cmdBookmark)
        return;
    if (&button == &cmdPrevious && !cmdPrevious.Enabled())
        return;
    if ((&button == &cmdCalculator || &button == &cmdHints) && bActivatePending)
        return;
    HighlightCommandButton(*this, &button, false);
}

void frmQuestions::cmdHelp_Click()
{
    ShowHelp(*this);
}

} // namespace velmora
