#include "app/review/frmTestResults.h"

#include "app/core/FormHelpers.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/modLibrary.h"
#include "app/review/ReportScoring.h"
#include "app/review/ResultsReport.h"
#include "app/review/frmStudyAids.h"
#include "app/testing/frmQuestions.h"
#include "platform/base/Error.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Printer.h"
#include "platform/forms/Screen.h"

#include <optional>

namespace velmora {

using namespace platform::forms;

namespace {

constexpr long kLowerMenuColour = 0x808000;
// How far Page Down and Page Up move the report.
constexpr int kReportStep = 4950;
// The report's top page margin while printing: the heading lines above report page 1 take about
// 1600 twips.
constexpr int kPrintTopMargin = 2160;
const QString kNoWeakCategories = QStringLiteral(
    "You have scored above 85% in every category.  Therefore a custom study aids list was not "
    "generated. If you would like to view the complete list of study aids, click OK and then "
    "click All Study Aids.");

void handOn(int, int, float, float)
{
    SetHandCursor(QStringLiteral("on"));
}

void handOff(int, int, float, float)
{
    SetHandCursor(QStringLiteral("off"));
}

// Ends a job that failed: an error in ending it adds nothing to the one already met.
void abandonPrintJob()
{
    try {
        Printer.EndDoc();
    } catch (const platform::base::Error&) {
    }
}

} // namespace

frmTestResults::frmTestResults()
    : Form(QStringLiteral("frmTestResults"))
{
    setKeyPreview(true);
    layOut();
    wireEvents();
}

void frmTestResults::layOut()
{
    setWidth(12090);
    setHeight(8700);
    lblTestResults.setCaption(QStringLiteral("Test Results"));
    lblTestResults.setFontName(QStringLiteral("Arial"));
    lblTestResults.setFontSize(18);
    lblTestResults.setFontBold(true);
    lblTestResults.Move(930, 600, 9840, 480);
    lblResultsOutOF.setCaption(QStringLiteral("You scored  out of"));
    lblResultsOutOF.setFontName(QStringLiteral("MS Sans Serif"));
    lblResultsOutOF.setFontSize(12);
    lblResultsOutOF.setFontBold(true);
    lblResultsOutOF.Move(930, 1170, 9750, 735);
    // The report's columns rest on a fixed-pitch face; at 8 points its widest line (81 characters)
    // fits the view and, printed, an A4 page between 1-inch margins.
    txtResults.setFontName(QStringLiteral("Courier New"));
    txtResults.setFontSize(8);
    txtResults.Move(900, 1830, 9900, 5040);
    lblLowerMenu.setBackColor(kLowerMenuColour);
    lblLowerMenu.Move(0, 7230, 12090, 1095);

    const struct {
        CommandButton* button;
        const char* caption;
        float left;
        float width;
    } row[] = { { &cmdHelp, "&Help", 225, 1155 }, { &cmdPrint, "&Print", 1515, 1155 },
        { &cmdStudyAids, "&Study Aids", 2805, 1155 },
        { &cmdShowAllStudyAids, "A&ll Study Aids", 4095, 1230 },
        { &cmdReviewIncorrect, "Review &Incorrect", 5460, 1485 },
        { &cmdReviewAll, "Review &All", 7080, 1050 }, { &cmdMainMenu, "&Main Menu", 10545, 1230 } };
    for (const auto& b : row) {
        b.button->setCaption(QString::fromLatin1(b.caption));
        b.button->Move(b.left, 7560, b.width, 390);
    }
}

void frmTestResults::wireEvents()
{
    for (CommandButton* button : { &cmdReviewAll, &cmdReviewIncorrect, &cmdStudyAids,
             &cmdShowAllStudyAids, &cmdPrint, &cmdHelp })
        button->GotFocus = [this, button] { HighlightCommandButton(*this, button, false); };
    cmdMainMenu.GotFocus = [this] { cmdMainMenu_GotFocus(); };
    txtResults.GotFocus = [this] { HighlightCommandButton(*this, &txtResults, false); };
    for (CommandButton* button : { &cmdReviewAll, &cmdReviewIncorrect, &cmdStudyAids,
             &cmdShowAllStudyAids, &cmdPrint, &cmdHelp, &cmdMainMenu })
        button->MouseMove = handOn;
    lblLowerMenu.MouseMove = handOff;

    cmdReviewAll.Click = [this] { cmdReviewAll_Click(); };
    cmdReviewIncorrect.Click = [this] { cmdReviewIncorrect_Click(); };
    cmdStudyAids.Click = [this] { cmdStudyAids_Click(); };
    cmdShowAllStudyAids.Click = [this] { cmdShowAllStudyAids_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdHelp.Click = [this] { ShowHelp(*this); };
    cmdMainMenu.Click = [this] { cmdMainMenu_Click(); };
}

// No input reaches the form until the score line is set.
void frmTestResults::Form_Load()
{
    const TestState& s = testState();
    FormSetup(*this);
    setEnabled(false);
    setCaption(AppTitle());
    if (s.giTestMode == kPretest)
        lblTestResults.setCaption(QStringLiteral("Pretest Results"));
    else if (s.giTestMode == kTest)
        lblTestResults.setCaption(QStringLiteral("Test Results"));
    DoEvents();
    BuildResultsReport(txtResults);
    DoEvents();

    const int percent = ScorePercent(s.giNumCorrect, s.giNumQuestions);
    lblResultsOutOF.setCaption(QStringLiteral("You scored %1 out of %2 (%3%)")
                                   .arg(s.giNumCorrect)
                                   .arg(s.giNumQuestions)
                                   .arg(percent));
    // Only a test without an incorrect answer has nothing to review; the percentage rounds 199 of
    // 200 up to 100, so it cannot tell.
    const bool allCorrect = s.giNumQuestions >= 1 && s.giNumCorrect == s.giNumQuestions;
    cmdReviewIncorrect.setEnabled(!allCorrect);
    setEnabled(true);
}

void frmTestResults::Form_Activate()
{
    bJustActivated = true;
    if (cmdReviewAll.Enabled())
        cmdReviewAll.SetFocus();
}

// The form takes Page Down and Page Up, so that the report moves by exactly one step whichever
// control has the focus.
void frmTestResults::Form_KeyDown(int& KeyCode, int)
{
    if (!txtResults.Visible())
        return;
    if (KeyCode == vbKeyPageDown) {
        txtResults.setScrollTop(txtResults.ScrollTop() + kReportStep);
        KeyCode = 0;
    } else if (KeyCode == vbKeyPageUp) {
        txtResults.setScrollTop(txtResults.ScrollTop() - kReportStep);
        KeyCode = 0;
    }
}

void frmTestResults::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    if (printing_ && UnloadMode == vbFormControlMenu) {
        Cancel = 1;
        return;
    }
    AskExitOnClose(Cancel, UnloadMode);
}

void frmTestResults::Form_MouseMove(int Button, int Shift, float X, float Y)
{
    handOff(Button, Shift, X, Y);
}

void frmTestResults::startReview(bool incorrectOnly)
{
    TestState& s = testState();
    Screen.setMousePointer(vbHourglass);
    s.gbReviewAnswers = true;
    s.gbReviewIncorrect = incorrectOnly;
    s.giCurQuestion = 1;
    ShowForm<frmQuestions>();
    Unload();
    Screen.setMousePointer(vbDefault);
}

void frmTestResults::cmdReviewAll_Click()
{
    startReview(false);
}

void frmTestResults::cmdReviewIncorrect_Click()
{
    startReview(true);
}

void frmTestResults::openStudyAids(bool showAll)
{
    testState().gbShowAllStudyAids = showAll;
    setEnabled(false);
    ShowForm<frmStudyAids>();
    Unload();
}

void frmTestResults::cmdStudyAids_Click()
{
    TestState& s = testState();
    Screen.setMousePointer(vbHourglass);
    s.gbSkipHighlight = true;
    if (UBound(s.gsWeakCategories) >= 1)
        openStudyAids(false);
    else
        ShowNotice(kNoWeakCategories);
    Screen.setMousePointer(vbDefault);
}

void frmTestResults::cmdShowAllStudyAids_Click()
{
    Screen.setMousePointer(vbHourglass);
    testState().gbSkipHighlight = true;
    openStudyAids(true);
    Screen.setMousePointer(vbDefault);
}

// The form takes no input while the job runs (the passes of pending events before each page would
// let a second Print, or a review that unloads the form, in). A failure ends the job and is shown
// once the form is usable again; the report stays as it was either way.
void frmTestResults::cmdPrint_Click()
{
    Screen.setMousePointer(vbHourglass);
    setEnabled(false);
    printing_ = true;
    const RichTextView::Margins margins = txtResults.PageMargins();
    selectWholeReport();
    const QString saved = txtResults.SelTag();
    std::optional<platform::base::Error> failure;
    try {
        RichTextView::Margins clearOfHeading = margins;
        clearOfHeading.top = kPrintTopMargin;
        txtResults.setPageMargins(clearOfHeading);
        printResults();
    } catch (const platform::base::Error& error) {
        failure = error;
        abandonPrintJob();
    }
    txtResults.setPageMargins(margins);
    selectWholeReport();
    txtResults.setSelTag(saved);
    printing_ = false;
    setEnabled(true);
    cmdPrint.SetFocus();
    Screen.setMousePointer(vbDefault);
    if (!failure)
        return;
    testState().gbSkipHighlight = true;
    ShowFailure(*failure, AppTitle());
}

// The heading (the title, an empty line and the score line after a tab) below two empty lines,
// then the report's pages; report page 1 shares the first sheet with the heading.
void frmTestResults::printResults()
{
    const QString indent(13, QLatin1Char(' '));
    const QString heading
        = lblTestResults.Caption() + QStringLiteral("\r\n\r\n\t") + lblResultsOutOF.Caption();
    Printer.setFontName(QStringLiteral("Times New Roman"));
    Printer.setFontBold(true);
    Printer.setFontSize(10);
    for (int i = 0; i < 2; ++i)
        Printer.Print(indent + QStringLiteral("\r\n"));
    Printer.Print(indent + heading);
    Printer.setFontBold(false);
    Printer.setFontSize(8);
    const int pages = txtResults.PageCount();
    for (int page = 1; page <= pages; ++page) {
        DoEvents();
        txtResults.setPrintSurface(Printer.Surface());
        txtResults.PrintPage(page);
        Printer.NewPage();
    }
    Printer.EndDoc();
    DoEvents();
}

void frmTestResults::selectWholeReport()
{
    txtResults.setSelStart(0);
    txtResults.setSelLength(txtResults.Text().size());
}

void frmTestResults::cmdMainMenu_Click()
{
    if (ConfirmMainMenu())
        Unload();
}

void frmTestResults::cmdMainMenu_GotFocus()
{
    if (bJustActivated) {
        bJustActivated = false;
        return;
    }
    HighlightCommandButton(*this, &cmdMainMenu, false);
}

} // namespace velmora
