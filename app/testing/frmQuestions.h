#pragma once

#include "app/core/HtmlControl.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RichTextView.h"
#include "platform/forms/TextBox.h"

#include <array>
#include <optional>

namespace velmora {

// The one screen on which every question is taken: in the four test modes and in the review of a
// finished test. The form holds no test of its own; it shows and changes the test state. It works
// in pixels; the text views and pictures report pointer positions in twips.
//
// A classic item shows its stem in txtQuestion and four options (optAnswer with their texts in
// txtAnswer); an alternate item shows its page in the HTML control QuillonQuestion. While a
// question is being built txtCover hides the question area.
class frmQuestions : public platform::forms::Form {
public:
    frmQuestions();

    // Controls in creation order: a later one lies above an earlier one.
    platform::forms::Label lblTestMode { *this, "lblTestMode" };
    platform::forms::Label lblQuestCount { *this, "lblQuestCount" };
    platform::forms::Label lblTopic { *this, "lblTopic" };
    platform::forms::Label lblFix { *this, "lblFix" };
    platform::forms::Frame frameRationale { *this, "frameRationale" };
    platform::forms::Label lblRationale1 { *this, "lblRationale1", &frameRationale };
    platform::forms::PictureBox picECG { *this, "picECG", &frameRationale };
    platform::forms::RichTextView underRationale { *this, "underRationale", &frameRationale };
    platform::forms::RichTextView txtRationale { *this, "txtRationale", &frameRationale };
    platform::forms::Label lblBackDrop { *this, "lblBackDrop" };
    platform::forms::RichTextView txtQuestion { *this, "txtQuestion" };
    platform::forms::ControlArray<platform::forms::OptionButton> optAnswer { *this, "optAnswer",
        4 };
    platform::forms::ControlArray<platform::forms::RichTextView> txtAnswer { *this, "txtAnswer",
        8 };
    HtmlControl QuillonQuestion;
    platform::forms::Image imgQuestion { *this, "imgQuestion" };
    platform::forms::Label lblRemoveBorder { *this, "lblRemoveBorder" };
    platform::forms::CommandButton showClickedHere { *this, "showClickedHere" };
    platform::forms::ControlArray<platform::forms::CommandButton> showCorrectLoc { *this,
        "showCorrectLoc", 4 };
    platform::forms::TextBox txtCover { *this, "txtCover" };
    platform::forms::Frame frameDebug { *this, "frameDebug" };
    platform::forms::CommandButton butDebug { *this, "butDebug", &frameDebug };
    platform::forms::CommandButton butGoTo { *this, "butGoTo", &frameDebug };
    platform::forms::Label lblDebug { *this, "lblDebug", &frameDebug };
    platform::forms::Label lblCorrectAns { *this, "lblCorrectAns", &frameDebug };
    platform::forms::Label lblID { *this, "lblID", &frameDebug };
    platform::forms::CommandButton butQList { *this, "butQList" };
    platform::forms::ListBox lstQIDs { *this, "lstQIDs" };
    platform::forms::Label lblSelectedQs { *this, "lblSelectedQs" };
    platform::forms::Label lblLowerMenu { *this, "lblLowerMenu" };
    platform::forms::CommandButton cmdRationale { *this, "cmdRationale" };
    platform::forms::CommandButton cmdCheckAnswer { *this, "cmdCheckAnswer" };
    platform::forms::CommandButton cmdHelp { *this, "cmdHelp" };
    platform::forms::CommandButton cmdCalculator { *this, "cmdCalculator" };
    platform::forms::CommandButton cmdResults { *this, "cmdResults" };
    platform::forms::CommandButton cmdBookmark { *this, "cmdBookmark" };
    platform::forms::CommandButton cmdHints { *this, "cmdHints" };
    platform::forms::CommandButton cmdPrevious { *this, "cmdPrevious" };
    platform::forms::CommandButton cmdNext { *this, "cmdNext" };
    platform::forms::CommandButton cmdMainMenu { *this, "cmdMainMenu" };
    // Parks the keyboard focus where keys reach Form_KeyDown and nothing else: a text box of no
    // size, since a hidden control cannot take the focus.
    platform::forms::TextBox txtNoFocus { *this, "txtNoFocus" };

    // Shows question giCurQuestion for the test mode and the review flags.
    void ShowQuestion();

    // Classic item text. A classic text holds glossary words and hint passages between markers
    // ("{!gloss}" word "{/!gloss}", "{!hint}" passage "{/!hint}"); any text from a "{" to the next
    // "}" left in a view is a marker.
    // The rationale into txtRationale: its "<SUB>" tags in small type and its right single quotes
    // made apostrophes (both in text itself), its line feeds paragraphs; in Review mode its
    // glossary words formatted and the view hidden; every other marker removed.
    void LoadRationaleText(QString& text);
    // The control's glossary markers replaced by their words, formatted as glossary words (blue,
    // underlined: the underline marks them for clicks and the pointer).
    void FormatMarkers(const QString& kind, platform::forms::RichTextView& control);
    // Every marker removed from txtQuestion; vHintRange records where the (last) hint passage lies.
    void StripQuestionMarkers();
    // Every marker removed from txtRationale.
    void StripRationaleMarkers();
    // Looks the glossary word up (also as its form without "'s" or "s", or with "s") and shows the
    // glossary-term pop-up beside the point clicked: X and Y in twips within the control.
    void ShowGlossaryTerm(
        const QString& word, const platform::forms::RichTextView& control, float X, float Y);

    // Classic answers. A classic item's answer is stored as "1" to "4" for optAnswer(0) to
    // optAnswer(3); its option texts come from v1answers, one row each in display order.
    // The ECG strip of the question into picECG; bEcgShown tells whether there is one.
    void ShowEcgStrip();
    // A classic item: the option texts (without their leading "A. ") loaded into txtAnswer(0..3)
    // and laid out under the stem; an option without a row stays empty and hidden. An alternate
    // item: waits until its page is loaded, reading its load state at most 1001 times.
    void LoadAnswerTexts();
    // An option box that stayed empty after its load is covered by its spare box, txtAnswer(i + 4).
    void checkAnswers();
    // Every option unselected.
    void ClearAnswersBoxes();
    // The correct option and its text in blue, the others in black (classic items).
    void MarkCorrectOption();
    // The stored answer selected again without being handled; with none stored (outside the
    // review of a finished test) the feedback is cleared.
    void RestoreAnswer();
    // The feedback line, the rationale and their colours for the stored answer.
    void ShowRationale();
    // The feedback label green when the answer given is right, red otherwise (also when none was
    // given). Right: given equals correct ignoring case, or the stored answer is correct by the one
    // rule of answers (a hot-spot answer marked correct).
    void ColorRationaleLabel(const QString& correct, const QString& given);
    // A choice: stored (and, in Review mode, answered at once with the feedback), or, while a
    // finished test is reviewed, the stored choice selected again.
    void optAnswer_Click(int Index);

    // Alternate item page. An alternate item's page is shown in QuillonQuestion; a hot-spot item's
    // picture stands in imgQuestion right under the page's text. Positions on the picture are
    // pixels from its top-left corner.
    // Shows the page of the current alternate item; html is changed in place (the hot-spot picture
    // tag removed, the micro-litre unit and image references of a fill-in page rewritten).
    void LoadItemPage(QString& html);
    // The current item's page again with its stored answer written in (ticks, the typed value), or,
    // for a hot-spot item, the stored click and the correct rectangle drawn over the picture.
    void BuildAnswerHtml();
    // "on" places and shows the correct rectangle of the current hot-spot item; anything else
    // hides its edges where they stand.
    void ShowHotSpots(const QString& state);
    // The click marker centred on the point (x, y) of the picture, shown and focused; unit is
    // "twips" or "pixels", and twips are turned into pixels in place.
    void PlaceClickMark(float& x, float& y, const QString& unit);
    // Every picture source of the page made the file URL of that name in the image folder.
    static void FixImages(QString& html);
    // The micro-litre reference made its picture, and the image references fixed.
    static QString fixHTML(const QString& html);

    // Alternate item answers. A check-box item stores "N1:" and the ticked box names, a fill-in
    // item "N2:" and the value as typed, a hot-spot item "N3: x,y" with " [correct]" when the
    // click fell inside the correct rectangle; a right check-box or fill-in answer stores the
    // item's key itself.
    // What submitting the page's first form would send, one "name=value" pair a line (lines end
    // in CR LF), decoded: a "&", "+" or "=" that was typed stays inside its value.
    QString ReadFormAnswers();
    // "+" made a blank and every "%" with two hexadecimal digits the Windows-1252 character of
    // that byte; any other "%" stays as it is.
    static QString sURLDecode(const QString& text);
    // A typed value as it is compared with the key: lower case, without blanks, without a leading
    // zero before the decimal point (".5" for "0.5"; when it begins so, every "0." is cut), and
    // without thousands separators.
    static QString NormalizeTypedAnswer(const QString& value);
    // Reads, judges and stores the answer of the alternate item shown; an item left unanswered
    // keeps what it had. In Review mode an answer read is answered at once.
    void RecordItemAnswer();
    // The feedback of the alternate item shown: the correct and the given answer (taken from the
    // key and the stored answer when either is empty), the correct rectangle of a hot-spot item,
    // and the rationale coloured by the stored answer.
    void ShowItemAnswer(QString correct, QString given);
    // Digit key n ticks box n when the page shows it unticked and unticks it when ticked; the
    // stored list is kept in ascending order and the page shown again with its ticks. The answer
    // is judged when the page is next read. A finished test under review keeps its answers.
    void ToggleCheckboxAnswer(int n);

    // Moving through a test and ending it. A question is unanswered while its stored answer is
    // "N" (any case), or blank outside Review mode; it is incorrect when its stored answer is not
    // correct by the one rule of answers (an unanswered question is incorrect).
    // Next: the alternate item's answer read from the page, the warning for an unanswered
    // question, then the next question, or the end of the test or review on the last one.
    void cmdNext_Click();
    // Previous: the question before, or the incorrect question before while only those are shown.
    void cmdPrevious_Click();
    // Back to the main menu after a question; a resumed test's bookmark is replaced by the test as
    // it stands, and the form stays when that fails.
    void cmdMainMenu_Click();
    // The results of the finished test under review, without a question.
    void cmdResults_Click();
    // The end of a test or review: the results, the main menu, the retry of the incorrect
    // questions, or back to the test. bClosing is set when the form is being left.
    void ExitForm();
    // True when the user may leave the current question: it is answered, a finished test is
    // reviewed, or the user confirms leaving it unanswered.
    bool ConfirmLeaveUnanswered();
    // True when a question of the test is incorrect.
    bool IncorrectExist();

    // Bookmarking a test in progress: asks for a password not yet in use, saves the test under it
    // and returns to the main menu. A test that cannot be saved goes on as it was.
    void cmdBookmark_Click();

    // Form-level state, shared by the form's procedures.
    // From loading until the first question is on screen (and while the first question of the
    // Review retry is shown): option clicks are ignored, Calculator and Hint are not highlighted.
    bool bActivatePending = false;
    // The form is being left; a caller that finds it set does nothing more.
    bool bClosing = false;
    // An option is being selected by the program; option clicks are ignored meanwhile.
    bool bSilentSelect = false;
    // The next alternate item first loads an empty page.
    bool bBlankPagePending = false;
    // An ECG strip was found for the question shown.
    bool bEcgShown = false;
    // The question against which Previous compares while reviewing incorrect answers.
    std::optional<int> vReviewMark;
    // The incorrectly answered questions, "3,7,12"; empty after loading, built once when needed.
    QString sIncorrectList;
    // The 1-based position in sIncorrectList of the question shown; 0 before the first step.
    int iIncorrectPos = 0;
    // Start and length of the hint passage in txtQuestion, "s,n"; empty until set.
    QString vHintRange;
    // The option texts of the classic item shown, entries 1 to 4; an option without a row in the
    // bank has none.
    std::array<std::optional<QString>, 5> vOptionTexts;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;

private:
    void layOut();
    void setTabOrder();
    void wireEvents();

    void HideModeButtons();
    // False when the question could not be loaded: the program has then been ended, and the
    // caller returns at once.
    bool LoadQuestion();
    void showTestQuestion();
    void loadClassicStem(const QString& stemText);
    void ShowTopicTitle();
    void ShowQuestionCount();
    void LoadCorrectAnswer();
    void commandButton_GotFocus(platform::forms::CommandButton& button);
    void cmdHelp_Click();
    void stripMarkers(platform::forms::RichTextView& control, bool recordHint);
    void textView_MouseDown(platform::forms::RichTextView& view, float X, float Y);
    void textView_MouseMove(platform::forms::RichTextView& view, float X, float Y);
    void layOutOptions();
    void loadOptionText(platform::forms::RichTextView& box, const QString& text);
    bool prepareRationale(QString& answerChar, QString& rationale);
    void showFeedbackAtOnce();
    void txtAnswer_Click(int Index);
    void placeHotSpotPicture(QString& html);
    void pictureToFront();
    void fitPageToText();
    void imgQuestion_MouseDown(int Button, int Shift, float X, float Y);
    void QuillonQuestion_GotFocus();
    void QuillonQuestion_LostFocus();
    void QuillonQuestion_KeyDown(int& KeyCode, int Shift);
    void QuillonQuestion_MouseMove(int Button, int Shift, int x, int y);
    void QuillonQuestion_ObjectStatusChange(QString& URL, int Status);
    void QuillonQuestion_BeforeNavigate(QString& URL, int mFlags, int nHandle, QString& TargetName,
        QString& TextToPost, QString& ExtraHeaders, bool& Cancel);
    void queueNext();

    // One step back or forward along sIncorrectList (built, and in Review mode its answers
    // blanked, at the first call), setting giCurQuestion; forward past the last one ends the
    // review.
    void MoveInIncorrectList(bool goBack);
    bool isIncorrect(int question) const;
    bool readsItemAnswerOnNext() const;
    void caretIntoFillIn();
    void endReview();
    void retryIncorrect();
    void leaveReviewToMainMenu();
    void showResults();
    bool replaceResumedBookmark();
    bool IsPasswordUnique(const QString& password);
    void cmdCalculator_Click();
    void cmdHints_Click();
    void cmdRationale_Click();
    void cmdCheckAnswer_Click();

    // Debug tools: the current question answered correctly and Next run; a jump to a key picked
    // in frmGoTo; the test's keys listed with their duplicates named.
    void butDebug_Click();
    void butGoTo_Click();
    void butQList_Click();

    // The question record set of LoadQuestion and ShowTopicTitle, released after each use.
    platform::dao::Recordset rsQuestion;
    // A form submitted in the page has queued one run of Next, which has not run yet.
    bool bNextQueued = false;
    // What the next press of butQList shows: 0 the keys in order, 1 the question numbers in
    // order, 2 nothing (the list hidden).
    int iQListStep = 0;
};

} // namespace velmora
