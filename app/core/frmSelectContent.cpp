/*
 * Turns six option buttons into two values of the shared test state, gbAlternateOnly and
 * giContentCategory, and back. A click writes both values at once, so Next has nothing left to
 * collect: it shows the picker and closes this form. Activation goes the other way and selects the
 * option that the state stands for. The constructor sets up the layout and handlers before either
 * can happen.
 */
#include "app/core/frmSelectContent.h"

#include "app/core/ContentPicker.h"
#include "app/core/FormHelpers.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/modLibrary.h"

namespace velmora {

using namespace platform::forms;

namespace {

// Options per group, and so the divisor that splits an option index into group and content.
constexpr int kContents = 3;

const char* const kOptionCaptions[]
    = { "Nursing &Topics", "Nursing &Process Steps", "C&lient Needs Categories" };
// Unlike the captions, which both groups share, the descriptions differ by group, so this table
// has one entry per option and is read with the full index 0 to 5.
const char* const kDescriptions[] = { "Select any combination of 29 topics.",
    "Select a specific nursing process step.",
    "Select a specific client needs category or subcategory.", "Select any combination of topics.",
    "Select a specific nursing process step.", "Select a specific client needs category." };
const char* const kNextOpens[] = { "Click Next for the Nursing Topics.",
    "Click Next for the Nursing Process Steps.", "Click Next for the Client Needs Categories." };

} // namespace

frmSelectContent::frmSelectContent()
    : Form(QStringLiteral("frmSelectContent"))
{
    layOut();
    optTestContent.Click = [this](int Index) { optTestContent_Click(Index); };
    // Whichever option receives the focus, the first one is the control handed to the
    // highlighting.
    optTestContent.GotFocus
        = [this](int) { HighlightCommandButton(*this, &optTestContent(0), true); };
    optTestContent.MouseMove
        = [](int, int Button, int Shift, float X, float Y) { HandCursorOn(Button, Shift, X, Y); };
    for (CommandButton* button : { &cmdHelp, &cmdNext, &cmdMainMenu }) {
        // The pointer is captured by value because the loop variable is gone by the time a handler
        // runs.
        button->GotFocus = [this, button] { HighlightCommandButton(*this, button, false); };
        button->MouseMove = HandCursorOn;
    }
    lblLowerMenu.MouseMove = HandCursorOff;
    cmdHelp.Click = [this] { ShowHelp(*this); };
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdMainMenu.Click = [this] { cmdMainMenu_Click(); };
}

void frmSelectContent::layOut()
{
    setWidth(12090);
    setHeight(8700);
    imgLogo.Move(240, 240);
    Label3.setCaption(QStringLiteral("Test Content"));
    PlaceHeading(Label3, lblTestMode);
    Label2.setCaption(QStringLiteral("Please click on the desired selection."));
    Label2.Move(2400, 1300, 8400, 400);

    // Two groups of three options, each under its heading.
    Label4.setCaption(QStringLiteral("Traditional and Alternate Items"));
    Label8.setCaption(QStringLiteral("Alternate Items Only"));
    for (Label* heading : { &Label4, &Label8 })
        heading->setFontBold(true);
    Label4.Move(2400, 1900, 6000, 400);
    Label8.Move(2400, 4300, 6000, 400);
    for (int i = 0; i < optTestContent.Count(); ++i) {
        // The group picks the starting height and the place within it adds 560 per row: option 4
        // lands at 4800 + 1 * 560 = 5360.
        const float top = (i < kContents ? 2400 : 4800) + (i % kContents) * 560;
        optTestContent(i).setCaption(QString::fromLatin1(kOptionCaptions[i % kContents]));
        optTestContent(i).Move(2800, top, 3000, 400);
        lblDescription(i).setCaption(QString::fromLatin1(kDescriptions[i]));
        lblDescription(i).Move(5900, top + 100, 5800, 400);
    }
    lblInstructions2.Move(2400, 6800, 8400, 400);

    cmdHelp.setCaption(QStringLiteral("&Help"));
    cmdNext.setCaption(QStringLiteral("&Next >"));
    cmdMainMenu.setCaption(QStringLiteral("&Main Menu"));
    PlaceLowerMenu(lblLowerMenu, { &cmdHelp }, { &cmdNext, &cmdMainMenu });
}

void frmSelectContent::Form_Load()
{
    FormSetup(*this);
    ShowLogo(*this);
}

void frmSelectContent::Form_Activate()
{
    const TestState& s = testState();
    // The reverse of the split in optTestContent_Click: alternate items with category 2 give
    // option 3 + 2 = 5. The stored category must stay within 0 to 2, or the index leaves its
    // group.
    OptionButton& chosen
        = optTestContent((s.gbAlternateOnly ? kContents : 0) + s.giContentCategory);
    chosen.setValue(true);
    chosen.SetFocus();
    setCaption(AppTitle());
    if (s.giTestMode == kReview)
        lblTestMode.setCaption(QStringLiteral("Review"));
    else if (s.giTestMode == kTest)
        lblTestMode.setCaption(QStringLiteral("Test"));
}

void frmSelectContent::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    AskExitOnClose(Cancel, UnloadMode);
}

void frmSelectContent::Form_MouseMove(int, int, float, float)
{
    SetHandCursor("off");
}

// Moving between the two groups discards every selection and built test; the mode stays.
void frmSelectContent::optTestContent_Click(int Index)
{
    TestState& s = testState();
    // Read before ResetSession can run and written back below, which is how the mode outlives the
    // reset.
    const int mode = s.giTestMode;
    const bool alternateOnly = Index >= kContents;
    // Compared before the new value is stored; a click within the same group therefore keeps the
    // selections already made.
    if (s.gbAlternateOnly != alternateOnly)
        ResetSession();
    s.gbAlternateOnly = alternateOnly;
    s.giTestMode = mode;
    // Index 4, for example, stores alternate items with category 1 and announces the Nursing
    // Process Steps.
    s.giContentCategory = Index % kContents;
    lblInstructions2.setCaption(QString::fromLatin1(kNextOpens[Index % kContents]));
}

void frmSelectContent::cmdNext_Click()
{
    ShowChosenPicker();
    Unload();
}

void frmSelectContent::cmdMainMenu_Click()
{
    // On No the form stays open with its choice unchanged.
    if (ConfirmMainMenu())
        Unload();
}

} // namespace velmora
