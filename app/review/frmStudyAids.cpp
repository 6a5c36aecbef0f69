/*
 * Builds a list of references as text in rtfStudyAids, converts it with StudyAidsPage, writes the
 * result to a file and points the viewer at that file. gbShowAllStudyAids in the shared test state
 * picks the list: Form_Load reads it, and the All Study Aids button sets it and runs the same path
 * again. Failures in loading, printing, switching lists or returning to the results end in
 * recoverFrom, which makes the form usable again before it reports the error.
 */
#include "app/review/frmStudyAids.h"

#include "app/core/FormHelpers.h"
#include "app/core/HtmlControlSavedValues.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/frmPleaseWait.h"
#include "app/core/modLibrary.h"
#include "app/review/PageFile.h"
#include "app/review/StudyAidLists.h"
#include "app/review/StudyAidsPage.h"
#include "app/review/frmTestResults.h"
#include "platform/base/Error.h"
#include "platform/base/TempFolder.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"

namespace velmora {

using namespace platform::forms;

namespace {

constexpr long kLowerMenuColour = 0x808000;
constexpr long kBackdropColour = 0xFAFFFF;
// Passes of pending events between writing the page and showing it.
constexpr int kPassesBeforeThePage = 1000;

const QString kAllSuggested = QStringLiteral("We suggest the following references for review:");
const QString kCustomSuggested
    = QStringLiteral("Based on your performance, we suggest the following references for review:");
const QString kSentToPrinter = QStringLiteral("The document has been sent to the printer.");

void handOn(int, int, float, float)
{
    SetHandCursor(QStringLiteral("on"));
}

void handOff(int, int, float, float)
{
    SetHandCursor(QStringLiteral("off"));
}

} // namespace

frmStudyAids::frmStudyAids()
    : Form(QStringLiteral("frmStudyAids"))
    , QuillonPro1(*this, QStringLiteral("QuillonPro1"), StudyAidsControlValues())
{
    // Without key preview Form_KeyUp would miss F1 while a control has the focus.
    setKeyPreview(true);
    layOut();
    wireEvents();
}

void frmStudyAids::layOut()
{
    setWidth(12000);
    setHeight(8325);
    lblTestResults.setCaption(QStringLiteral("Study Aids"));
    lblTestResults.setFontName(QStringLiteral("Arial"));
    lblTestResults.setFontSize(18);
    lblTestResults.setFontBold(true);
    lblTestResults.Move(1500, 570, 4500, 525);
    lblSuggested.Move(1500, 1320, 7590, 255);
    Label1.setBackColor(kBackdropColour);
    Label1.Move(1440, 1560, 9240, 5325);
    // The viewer lies 30 units inside Label1 on every side, which leaves a thin frame: on the left
    // 1470 - 1440, on the right 10680 - 10650. Move both together.
    QuillonPro1.Move(1470, 1590, 9180, 5265);
    QuillonPro1.setVisible(false);
    // The right edge is at -2880 + 2415 = -465, so the whole buffer lies left of the form.
    rtfStudyAids.Move(-2880, 1590, 2415, 1215);
    rtfStudyAids.setVisible(false);
    lblLowerMenu.setBackColor(kLowerMenuColour);
    lblLowerMenu.Move(0, 7230, 12090, 1095);

    // The first four buttons stand 135 apart (225 + 1155 + 135 = 1515), and Main Menu ends 225
    // short of the form's width of 12000, the same margin as Help has on the left. The letters
    // after "&" are the access keys and must differ from each other.
    const struct {
        CommandButton* button;
        const char* caption;
        float left;
        float width;
    } row[] = { { &cmdHelp, "&Help", 225, 1155 }, { &cmdPrint, "&Print", 1515, 1155 },
        { &cmdShowAllStudyAids, "A&ll Study Aids", 2805, 1230 },
        { &cmdResults, "Re&sults", 4170, 1155 }, { &cmdMainMenu, "&Main Menu", 10545, 1230 } };
    for (const auto& b : row) {
        b.button->setCaption(QString::fromLatin1(b.caption));
        b.button->Move(b.left, 7560, b.width, 390);
    }
}

void frmStudyAids::wireEvents()
{
    // Main Menu is left out because its focus handler has to pass over one focus after activation.
    // The pointer is captured by value, since the loop variable is gone when a handler runs.
    for (CommandButton* button : { &cmdHelp, &cmdPrint, &cmdResults, &cmdShowAllStudyAids })
        button->GotFocus = [this, button] { HighlightCommandButton(*this, button, false); };
    cmdMainMenu.GotFocus = [this] { cmdMainMenu_GotFocus(); };
    for (CommandButton* button :
        { &cmdHelp, &cmdPrint, &cmdResults, &cmdShowAllStudyAids, &cmdMainMenu })
        button->MouseMove = handOn;
    lblLowerMenu.MouseMove = handOff;

    cmdHelp.Click = [this] { ShowHelp(*this); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdResults.Click = [this] { cmdResults_Click(); };
    cmdShowAllStudyAids.Click = [this] { cmdShowAllStudyAids_Click(); };
    cmdMainMenu.Click = [this] { cmdMainMenu_Click(); };
}

// No input reaches the form while the list is built.
void frmStudyAids::Form_Load()
{
    setEnabled(false);
    try {
        FormSetup(*this);
        setCaption(AppTitle());
        rtfStudyAids.setFontName(QStringLiteral("Times New Roman"));
        rtfStudyAids.setFontSize(10);
        // Read once, so that the caption, the button and the list agree even though pending events
        // run in between.
        const bool showAll = testState().gbShowAllStudyAids;
        lblSuggested.setCaption(showAll ? kAllSuggested : kCustomSuggested);
        cmdShowAllStudyAids.setEnabled(!showAll);
        DoEvents();
        if (showAll)
            ShowAllStudyAids(rtfStudyAids);
        else
            ShowCustomStudyAids(rtfStudyAids);
        DoEvents();
        ShowStudyAidsPage();
    } catch (const platform::base::Error& error) {
        // recoverFrom enables the form again, so the early return does not leave it locked.
        recoverFrom(error);
        return;
    }
    setEnabled(true);
}

void frmStudyAids::Form_Activate()
{
    bJustActivated = true;
}

// F1 on its release, wherever the focus is on the form (the viewer included).
void frmStudyAids::Form_KeyUp(int& KeyCode, int)
{
    if (KeyCode == vbKeyF1)
        ShowHelp(*this);
}

void frmStudyAids::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    AskExitOnClose(Cancel, UnloadMode);
}

void frmStudyAids::Form_MouseMove(int Button, int Shift, float X, float Y)
{
    handOff(Button, Shift, X, Y);
}

// Writes the page for the list and shows it. A page that cannot be written raises its error before
// the viewer is touched, so the viewer keeps what it showed.
void frmStudyAids::ShowStudyAidsPage()
{
    const std::filesystem::path path = platform::base::privateTempFolder() / "studyaids.htm";
    WritePageFile(path, StudyAidsPage(rtfStudyAids.Text()));
    // The form can be closed during these passes; the loop then stops and the viewer is left
    // alone.
    for (int pass = 0; pass < kPassesBeforeThePage && IsLoaded(); ++pass)
        DoEvents();
    if (!IsLoaded())
        return;
    ShowPageFile(QuillonPro1, path);
    QuillonPro1.setVisible(true);
}

void frmStudyAids::recoverFrom(const platform::base::Error& error)
{
    // The box comes last, so the user does not meet an hourglass or a disabled form behind it.
    Screen.setMousePointer(vbDefault);
    UnloadForm<frmPleaseWait>();
    setEnabled(true);
    ShowFailure(error, AppTitle());
}

// The printed pages have no header or footer line. The box tells that pages went to the printer;
// when none did, the viewer has told why in a box of its own, and a second box would repeat it.
void frmStudyAids::cmdPrint_Click()
{
    Screen.setMousePointer(vbHourglass);
    try {
        QuillonPro1.setPrintHeader({});
        QuillonPro1.setPrintFooter({});
        const int pages = QuillonPro1.DoPrint(0, 0, 0);
        if (pages >= 1) {
            // Set before the box opens, so that it already holds when the focus returns to the
            // form.
            testState().gbSkipHighlight = true;
            ShowNotice(kSentToPrinter);
        }
    } catch (const platform::base::Error& error) {
        testState().gbSkipHighlight = true;
        recoverFrom(error);
    }
    Screen.setMousePointer(vbDefault);
}

// The results form is loaded afresh and rebuilds its report from the test state.
void frmStudyAids::cmdResults_Click()
{
    Screen.setMousePointer(vbHourglass);
    testState().gbSkipHighlight = true;
    setEnabled(false);
    try {
        // This form unloads only after the results form has been shown; if showing it raises an
        // error, this one is still there for recoverFrom to enable.
        ShowForm<frmTestResults>();
        Unload();
    } catch (const platform::base::Error& error) {
        recoverFrom(error);
    }
    Screen.setMousePointer(vbDefault);
}

// Once pressed, the form stays on the complete list.
void frmStudyAids::cmdShowAllStudyAids_Click()
{
    Screen.setMousePointer(vbHourglass);
    try {
        // Nothing in this form sets the flag back; the results form sets it anew each time it
        // opens the study aids.
        testState().gbShowAllStudyAids = true;
        lblSuggested.setCaption(kAllSuggested);
        cmdShowAllStudyAids.setEnabled(false);
        // The buffer still holds the custom list, so it is emptied before the complete one is
        // built.
        rtfStudyAids.setText({});
        rtfStudyAids.setVisible(false);
        ShowAllStudyAids(rtfStudyAids);
        ShowStudyAidsPage();
    } catch (const platform::base::Error& error) {
        testState().gbSkipHighlight = true;
        recoverFrom(error);
    }
    Screen.setMousePointer(vbDefault);
}

void frmStudyAids::cmdMainMenu_Click()
{
    if (ConfirmMainMenu())
        Unload();
}

void frmStudyAids::cmdMainMenu_GotFocus()
{
    // Focus on the other buttons does not clear the flag: after tabbing through Help and Print,
    // the first arrival here is still passed over and the second one highlights.
    if (bJustActivated) {
        bJustActivated = false;
        return;
    }
    HighlightCommandButton(*this, &cmdMainMenu, false);
}

} // namespace velmora
