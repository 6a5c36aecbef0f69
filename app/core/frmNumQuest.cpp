#include "app/core/frmNumQuest.h"

#include "app/core/BusyForm.h"
#include "app/core/ContentPicker.h"
#include "app/core/FormHelpers.h"
#include "app/core/Messages.h"
#include "app/core/TestBuilder.h"
#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"
#include "app/core/modLibrary.h"
#include "app/testing/frmQuestions.h"
#include "platform/base/NumberText.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"

namespace velmora {

using namespace platform::forms;

namespace {

constexpr long kLightYellow = 0xBDF7FF; // RGB 255, 247, 189
constexpr int kOwnNumber = 4;
// Counts from this one on leave the options as they are.
constexpr int kCountsShown = 4000;
constexpr int kKeyLength = 6;

const char* const kOptionCaptions[] = { "&75 Questions", "&150 Questions", "&265 Questions",
    "&All  Questions", "&Enter your own number of questions:" };

// The number a box holds, read as the C library reads one: a text without leading digits is 0.
int numberIn(const TextBox& box)
{
    return platform::base::readCNumber(box.Text().toStdString());
}

} // namespace

frmNumQuest::frmNumQuest()
    : Form(QStringLiteral("frmNumQuest"))
{
    layOut();
    optQuesNum.Click = [this](int Index) { optQuesNum_Click(Index); };
    optQuesNum.MouseDown
        = [this](int Index, int, int Shift, float, float) { optQuesNum_MouseDown(Index, Shift); };
    optQuesNum.GotFocus
        = [this](int Index) { HighlightCommandButton(*this, &optQuesNum(Index), false); };
    optQuesNum.MouseMove
        = [](int, int Button, int Shift, float X, float Y) { HandCursorOn(Button, Shift, X, Y); };
    txtQuesNum.KeyPress = [this](int& KeyAscii) { txtQuesNum_KeyPress(KeyAscii); };
    txtQuesNum.GotFocus = [this] { HighlightCommandButton(*this, &txtQuesNum, false); };
    for (CommandButton* button : { &cmdHelp, &cmdPrevious, &cmdNext, &cmdMainMenu }) {
        button->GotFocus = [this, button] { HighlightCommandButton(*this, button, false); };
        button->MouseMove = HandCursorOn;
    }
    lblLowerMenu.MouseMove = HandCursorOff;
    lblLightYellow.MouseMove = HandCursorOff;
    cmdHelp.Click = [this] { ShowHelp(*this); };
    cmdPrevious.Click = [this] { cmdPrevious_Click(); };
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdMainMenu.Click = [this] { cmdMainMenu_Click(); };
    Label1.Click = [this] { Label1_Click(); };
}

void frmNumQuest::layOut()
{
    setWidth(12090);
    setHeight(8700);
    imgLogo.Move(240, 240);
    Label3.setCaption(QStringLiteral("Number of Questions"));
    PlaceHeading(Label3, lblTestMode);
    lblInstructions1.setCaption(QStringLiteral(
        "Click on the radio button next to the number of questions you would like in the test, or "
        "click on the last choice and enter the number of questions you would like to have in the "
        "test."));
    lblInstructions1.Move(2400, 1300, 8400, 700);

    lblLightYellow.setBackColor(kLightYellow);
    lblLightYellow.Move(2400, 2200, 7300, 3400);
    for (int i = 0; i < optQuesNum.Count(); ++i) {
        optQuesNum(i).setCaption(QString::fromLatin1(kOptionCaptions[i]));
        optQuesNum(i).setBackColor(kLightYellow);
        optQuesNum(i).Move(2800, 2450 + i * 560, i == kOwnNumber ? 4200 : 3000, 400);
    }
    optQuesNum(0).setValue(true);
    txtQuesNum.Move(7100, 2450 + kOwnNumber * 560, 900, 400);
    txtQuesNum.setMaxLength(4);
    txtQuesNum.setEnabled(false);
    // Without a caption over the form's background below the logo: a click area only a tester
    // knows of.
    Label1.Move(240, 1500, 1800, 1200);

    frameDebug.setCaption(QStringLiteral("Debug"));
    frameDebug.Move(2400, 5800, 7300, 1600);
    frameDebug.setVisible(false);
    lblDebugPrompt.setCaption(QStringLiteral("Force question #:"));
    lblDebugPrompt.Move(200, 360, 1800, 300);
    txtQNum.setText(QStringLiteral("2"));
    txtQNum.Move(2100, 300, 800, 380);
    Label4.setCaption(QStringLiteral("Ex: 1"));
    Label4.Move(3100, 360, 1500, 300);
    Label2.setCaption(QStringLiteral("to be question ID:"));
    Label2.Move(200, 960, 1800, 300);
    txtQID.setText(QStringLiteral("004209"));
    txtQID.Move(2100, 900, 1200, 380);
    Label5.setCaption(QStringLiteral("Ex: 021202"));
    Label5.Move(3500, 960, 1500, 300);

    cmdHelp.setCaption(QStringLiteral("&Help"));
    cmdPrevious.setCaption(QStringLiteral("< &Previous"));
    cmdNext.setCaption(QStringLiteral("&Next >"));
    cmdMainMenu.setCaption(QStringLiteral("&Main Menu"));
    PlaceLowerMenu(lblLowerMenu, { &cmdHelp }, { &cmdPrevious, &cmdNext, &cmdMainMenu });
}

void frmNumQuest::Form_Load()
{
    FormSetup(*this);
    ShowLogo(*this);
    setCaption(AppTitle());
    const TestState& s = testState();
    const char* const modes[] = { "Pretest", "Review", "Test", "Bookmarked questions" };
    if (s.giTestMode >= kPretest && s.giTestMode <= kBookmark)
        lblTestMode.setCaption(QString::fromLatin1(modes[s.giTestMode]));
    txtQuesNum.setText(QString::number(s.giNumAvailable));
    setOptions(s.giNumAvailable);
    if (s.giNumAvailable == 0)
        cmdNext.setEnabled(false);
}

// The options the count leaves open. Below 75 only an own number (preset to the count) or all of
// them, and "all" only when there is at least one; from 75 on the fixed lengths up to the count,
// with 75 chosen.
void frmNumQuest::setOptions(int available)
{
    if (available >= kCountsShown)
        return;
    if (available < 75) {
        for (int i = 0; i <= 2; ++i)
            optQuesNum(i).setEnabled(false);
        optQuesNum(3).setEnabled(available >= 1);
        optQuesNum(kOwnNumber).setEnabled(true);
        optQuesNum(kOwnNumber).setValue(true);
        return;
    }
    optQuesNum(0).setEnabled(true);
    optQuesNum(1).setEnabled(available >= 150);
    optQuesNum(2).setEnabled(available >= 265);
    optQuesNum(3).setEnabled(true);
    optQuesNum(kOwnNumber).setEnabled(true);
    // Option 0 is chosen from the start, so choosing it raises no Click to set the count.
    optQuesNum(0).setValue(true);
    testState().giNumQuestions = 75;
}

void frmNumQuest::Form_Activate()
{
    if (cmdNext.Enabled())
        cmdNext.SetFocus();
}

void frmNumQuest::Form_Deactivate()
{
    CentreAndRaise(*this);
}

void frmNumQuest::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // While a test is built the close box is no command either.
    if (UnloadMode == vbFormControlMenu && !Enabled()) {
        Cancel = 1;
        return;
    }
    AskExitOnClose(Cancel, UnloadMode);
}

void frmNumQuest::Form_MouseMove(int Button, int Shift, float X, float Y)
{
    HandCursorOff(Button, Shift, X, Y);
}

void frmNumQuest::optQuesNum_Click(int Index)
{
    TestState& s = testState();
    txtQuesNum.setEnabled(Index == kOwnNumber);
    const int counts[] = { 75, 150, 265, s.giNumAvailable };
    s.giNumQuestions = Index == kOwnNumber ? numberIn(txtQuesNum) : counts[Index];
}

// Digits, Backspace and Enter; every other key is dropped.
void frmNumQuest::txtQuesNum_KeyPress(int& KeyAscii)
{
    const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
    if (!digit && KeyAscii != vbKeyBack && KeyAscii != vbKeyReturn)
        KeyAscii = 0;
}

// Whether the own number may be built; sets the count when it may. An empty box only takes the
// focus back.
bool frmNumQuest::checkOwnNumber()
{
    TestState& s = testState();
    const QString typed = txtQuesNum.Text();
    if (TrimBlanks(typed).isEmpty()) {
        txtQuesNum.SetFocus();
        return false;
    }
    const int n = numberIn(txtQuesNum);
    if (n < 1) {
        s.gbSkipHighlight = true;
        ShowNotice(QStringLiteral("The number of questions must be greater than zero."));
        txtQuesNum.SetFocus();
        return false;
    }
    if (n > s.giNumAvailable) {
        s.gbSkipHighlight = true;
        MsgBox(QStringLiteral("The number of questions must be less than or equal to %1.  You have "
                              "entered %2.")
                   .arg(s.giNumAvailable)
                   .arg(typed),
            vbInformation | vbOKOnly, QStringLiteral("Enter your own number of questions"));
        txtQuesNum.SetFocus();
        return false;
    }
    s.giNumQuestions = n;
    return true;
}

// Debug: makes question q of the built test the given key, when the frame is open and holds a
// position of the test and a key of six characters.
void frmNumQuest::forceQuestion()
{
    TestState& s = testState();
    if (!frameDebug.Visible())
        return;
    bool whole = false;
    const int q = txtQNum.Text().toInt(&whole);
    if (!whole || q < 1 || q > s.giNumQuestions || q > UBound(s.gsQuestionKeys)
        || txtQID.Text().size() != kKeyLength)
        return;
    s.gsQuestionKeys[static_cast<std::size_t>(q)] = txtQID.Text();
}

void frmNumQuest::cmdNext_Click()
{
    TestState& s = testState();
    if (optQuesNum(kOwnNumber).Value() && !checkOwnNumber())
        return;
    setMousePointer(vbHourglass);
    bool built = false;
    {
        // Window events run during the build; a command taken meanwhile (Main Menu, Previous)
        // would leave the form it opens beside the build's question form.
        const BusyForm busy(*this);
        DoEvents();
        built = BuildTest(s.giTestContentType, s.giNumQuestions, false) != 0;
    }
    setMousePointer(vbDefault);
    Screen.setMousePointer(vbDefault);
    if (!built)
        return;
    forceQuestion();
    ShowForm<frmQuestions>();
    Unload();
}

void frmNumQuest::cmdPrevious_Click()
{
    ShowChosenPicker();
    Unload();
}

void frmNumQuest::cmdMainMenu_Click()
{
    if (ConfirmMainMenu())
        Unload();
}

void frmNumQuest::optQuesNum_MouseDown(int Index, int Shift)
{
    if (testState().gbDebug && Index == kOwnNumber && Shift == vbShiftMask)
        frameDebug.setVisible(true);
}

void frmNumQuest::Label1_Click()
{
    if (!testState().gbDebug)
        return;
    txtQuesNum.setText(QStringLiteral("5"));
    optQuesNum_Click(kOwnNumber);
    optQuesNum(kOwnNumber).setValue(true);
}

} // namespace velmora
