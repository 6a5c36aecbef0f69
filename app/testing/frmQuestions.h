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
    // The incorrectly answered questions, "3,7,12"; empty after loading.
    QString sIncorrectList;
    // Start and length of the hint passage in txtQuestion, "s,n"; empty until set.
    QString vHintRange;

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
    // False when the question could not be loaded (the program may have been ended): the caller
    // returns at once.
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

    // Not available yet: each says so once per run on the diagnostic output.
    void MoveInIncorrectList(bool goBack);
    void ShowEcgStrip();
    void LoadAnswerTexts();
    void ClearAnswersBoxes();
    void MarkCorrectOption();
    void RestoreAnswer();
    void ShowRationale();
    void optAnswer_Click(int Index);
    void LoadItemPage(QString& html);
    void ShowHotSpots(const QString& state);
    void ToggleCheckboxAnswer(int n);
    // Not available yet: each says so in a message box.
    void cmdCalculator_Click();
    void cmdResults_Click();
    void cmdBookmark_Click();
    void cmdHints_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdMainMenu_Click();
    void cmdRationale_Click();
    void cmdCheckAnswer_Click();
    void butDebug_Click();
    void butGoTo_Click();
    void butQList_Click();

    // The question record set of LoadQuestion and ShowTopicTitle, released after each use.
    platform::dao::Recordset rsQuestion;
};

} // namespace velmora
