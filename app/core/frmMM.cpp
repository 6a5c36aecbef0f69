/*
 * Runs a menu whose choice lives in the shared test state: clicking an option stores its index as
 * giTestMode, and loading or activating the form ticks that option again. Next reads the ticked
 * option, opens the form that belongs to it and then unloads the menu, unless a pretest or
 * bookmark could not be started. Leaving the program goes through gbExiting, which the exit and
 * close handlers read after asking for confirmation and which activation checks before it touches
 * the options.
 */
#include "app/core/frmMM.h"

#include "app/core/BookmarkStore.h"
#include "app/core/BusyForm.h"
#include "app/core/FormHelpers.h"
#include "app/core/Messages.h"
#include "app/core/SelectionQuery.h"
#include "app/core/TestBuilder.h"
#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"
#include "app/core/frmSelectContent.h"
#include "app/core/modLibrary.h"
#include "app/review/frmGlossary.h"
#include "app/testing/frmQuestions.h"
#include "platform/base/ProgramFolder.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"

#include <filesystem>

namespace velmora {

using namespace platform::forms;

namespace {

// The order is binding here and in kDescriptions: an entry's position is the option's index, which
// is stored as giTestMode and switched on in cmdNext_Click.
const char* const kOptionCaptions[] = { "&Pretest", "&Review", "&Test", "&Bookmark", "&Glossary" };
const char* const kDescriptions[]
    = { "Identify strengths and weaknesses.", "Answer questions and get immediate feedback.",
          "Take an PRAVO-style test.", "Return to an unfinished test.", "View glossary terms." };
constexpr int kPretestLength = 75;

} // namespace

frmMM::frmMM()
    : Form(QStringLiteral("frmMM"))
{
    layOut();
    optTestOptions.Click = [this](int Index) { optTestOptions_Click(Index); };
    optTestOptions.MouseDown = [this](int Index, int Button, int Shift, float, float) {
        optTestOptions_MouseDown(Index, Button, Shift);
    };
    optTestOptions.GotFocus
        = [this](int) { HighlightCommandButton(*this, &optTestOptions(0), true); };
    optTestOptions.MouseMove = [](int, int, int, float, float) { SetHandCursor("on"); };
    // The lambda copies the pointer, not the loop variable, so each handler keeps its own button
    // after the loop ends.
    for (CommandButton* button : { &cmdNext, &cmdHelp, &cmdExit }) {
        button->GotFocus = [this, button] { commandButton_GotFocus(*button); };
        button->MouseMove = [](int, int, float, float) { SetHandCursor("on"); };
    }
    Frame1.MouseMove = [](int, int, float, float) { SetHandCursor("off"); };
    lblLowerMenu.MouseMove = [](int, int, float, float) { SetHandCursor("off"); };
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdExit.Click = [this] { cmdExit_Click(); };
    cmdHelp.Click = [this] { ShowHelp(*this); };
}

void frmMM::layOut()
{
    setWidth(12090);
    setHeight(8700);
    imgLogo.Move(240, 240);
    lblCaption.setCaption(QStringLiteral("Main Menu"));
    lblCaption.setFontSize(20);
    lblCaption.setFontBold(true);
    lblCaption.Move(4200, 600, 6000, 600);
    Label2.setCaption(QStringLiteral("Please click on the desired selection, then click Next."));
    Label2.Move(3000, 1700, 8000, 400);
    Frame1.Move(3000, 2200, 7800, 3600);
    // Rows are 620 apart, so the last option starts at 400 + 4 * 620 = 2880 and ends at 3280,
    // inside the frame's height of 3600.
    for (int i = 0; i < 5; ++i) {
        optTestOptions(i).setCaption(QString::fromLatin1(kOptionCaptions[i]));
        optTestOptions(i).Move(360, 400 + i * 620, 1800, 400);
        lblDescription(i).setCaption(QString::fromLatin1(kDescriptions[i]));
        lblDescription(i).Move(2300, 440 + i * 620, 5300, 400);
    }
    frameDebug.setCaption(QStringLiteral("Debug"));
    frameDebug.Move(3000, 6000, 4200, 1100);
    lblDebugPrompt.setCaption(QStringLiteral("Number of pretest questions:"));
    lblDebugPrompt.Move(200, 400, 2600, 400);
    txtNumberOfQs.Move(2900, 360, 1000, 400);
    frameDebug.setVisible(false);
    cmdHelp.setCaption(QStringLiteral("&Help"));
    cmdExit.setCaption(QStringLiteral("E&xit"));
    cmdNext.setCaption(QStringLiteral("&Next >"));
    PlaceLowerMenu(lblLowerMenu, { &cmdHelp, &cmdExit }, { &cmdNext });
}

void frmMM::Form_Load()
{
    setCaption(AppTitle());
    FormSetup(*this);
    ShowLogo(*this);
    // With the flag set, for instance by resumeBookmark, the ticking is left to Form_Activate,
    // which does it regardless.
    if (!testState().gbSkipHighlight)
        optTestOptions(testState().giTestMode).setValue(true);
}

void frmMM::Form_Activate()
{
    // The question form writes its alternate-item pages there.
    std::error_code ignored;
    // The error_code overload does not throw on a file system error, so a locked file cannot stop
    // the menu from activating.
    std::filesystem::remove(platform::base::programFolder() / "temp.html", ignored);
    if (testState().gbExiting) {
        End();
        return;
    }
    optTestOptions(testState().giTestMode).setValue(true);
    // The first activation only records itself; later ones, such as a return to the open menu,
    // move the focus to the first option. Next clears the flag.
    if (!activated_)
        activated_ = true;
    else
        optTestOptions(0).SetFocus();
}

void frmMM::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // Unloads started by code pass unasked: Next has already opened another form, and Exit has
    // already had its confirmation.
    if (UnloadMode != vbFormControlMenu)
        return;
    // While a pretest is built the close box is no command either.
    if (!Enabled()) {
        Cancel = 1;
        return;
    }
    ConfirmExit();
    if (!testState().gbExiting)
        Cancel = 1;
}

void frmMM::Form_MouseMove(int, int, float, float)
{
    SetHandCursor("off");
}

void frmMM::optTestOptions_Click(int Index)
{
    testState().giTestMode = Index;
}

void frmMM::optTestOptions_MouseDown(int Index, int, int Shift)
{
    // The test is for equality, so Shift held with another modifier does not open the frame.
    if (Index == 0 && testState().gbDebug && Shift == vbShiftMask)
        frameDebug.setVisible(true);
}

void frmMM::commandButton_GotFocus(CommandButton& button)
{
    HighlightCommandButton(*this, &button, false);
}

int frmMM::tickedOption() const
{
    for (int i = 0; i < optTestOptions.Count(); ++i) {
        if (optTestOptions(i).Value())
            return i;
    }
    // With no option ticked, the mode already stored stands.
    return testState().giTestMode;
}

int frmMM::pretestLength() const
{
    if (!testState().gbDebug || txtNumberOfQs.Text().isEmpty())
        return kPretestLength;
    bool whole = false;
    const int n = TrimBlanks(txtNumberOfQs.Text()).toInt(&whole);
    // In debug mode " 12 " gives 12, while "0", "-3" or "abc" fall back to 75; no upper limit is
    // applied here.
    return whole && n >= 1 ? n : kPretestLength;
}

void frmMM::cmdNext_Click()
{
    // Pending events run first, so a click still queued can change the option before it is read
    // below.
    DoEvents();
    activated_ = false;
    TestState& s = testState();
    s.gbAlternateOnly = false;
    s.giTestMode = tickedOption();

    // A return keeps the menu open; a break leads to the Unload at the end, by which time the next
    // form has been shown.
    switch (s.giTestMode) {
    case kPretest:
        if (!startPretest())
            return;
        break;
    case kReview:
    case kTest:
        ShowForm<frmSelectContent>();
        break;
    case kBookmark:
        if (!resumeBookmark())
            return;
        break;
    default:
        ShowForm<frmGlossary>();
        break;
    }
    Unload();
}

bool frmMM::startPretest()
{
    setMousePointer(vbHourglass);
    bool built = false;
    {
        // Window events run during the build; a command taken meanwhile (Exit) would leave the
        // build's question form beside what it opens.
        const BusyForm busy(*this);
        built = BuildTest(kAllQuestions, pretestLength(), false) != 0;
    }
    // The block above has ended, so the busy guard is gone before the question form opens; the
    // pointer is reset whether or not the build succeeded.
    if (built)
        ShowForm<frmQuestions>();
    setMousePointer(vbDefault);
    return built;
}

bool frmMM::resumeBookmark()
{
    TestState& s = testState();
    if (!BookmarksExist()) {
        Screen.setMousePointer(vbDefault);
        s.gbSkipHighlight = true;
        ShowNotice(QStringLiteral("No bookmarks currently exist."));
        return false;
    }
    s.gbSkipHighlight = true;
    s.gsBookmarkPassword = AskText(QStringLiteral("Please enter your bookmark password."));
    // Only the test uses the trimmed text; the search gets the password as typed. A blank entry
    // returns to the menu without a notice.
    if (TrimBlanks(s.gsBookmarkPassword).isEmpty())
        return false;
    // The ID stays in the test state, since LoadBookmark takes no argument; 0 means that no
    // bookmark matched.
    s.glBookmarkTestID = FindBookmark(s.gsBookmarkPassword);
    if (s.glBookmarkTestID == 0) {
        s.gbSkipHighlight = true;
        ShowNotice(QStringLiteral("No bookmarks match the password: '") + s.gsBookmarkPassword
            + QStringLiteral("'."));
        return false;
    }
    // A bookmark that cannot be restored leaves the menu open.
    if (!LoadBookmark()) {
        Screen.setMousePointer(vbDefault);
        return false;
    }
    ShowForm<frmQuestions>();
    return true;
}

void frmMM::cmdExit_Click()
{
    ConfirmExit();
    if (testState().gbExiting)
        Unload();
}

} // namespace velmora
