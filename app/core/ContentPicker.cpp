/*
 * Takes a picker from loading to leaving: ticks are restored from the selection lists of the
 * shared test state, a changed tick decides anew whether Next is enabled, and Next or Previous
 * writes the ticks back before another form is shown and this one unloads. The index list and the
 * code list run in parallel from element 1, so they are emptied and extended together. A deriving
 * form must call useBoxes before it is loaded, because the boxes are reached through the pointer
 * set there. Where the three kinds differ, the shared code tests kind_.
 */
#include "app/core/ContentPicker.h"

#include "app/core/FormHelpers.h"
#include "app/core/Messages.h"
#include "app/core/SelectionQuery.h"
#include "app/core/TestBuilder.h"
#include "app/core/TextHelpers.h"
#include "app/core/frmNumQuest.h"
#include "app/core/frmNursingTopics.h"
#include "app/core/frmNursingTopicsInn.h"
#include "app/core/frmSelectContent.h"
#include "app/core/frmSelectNeeds.h"
#include "app/core/frmSelectNeedsInn.h"
#include "app/core/frmSelectProcess.h"
#include "app/core/modLibrary.h"
#include "platform/forms/Forms.h"

namespace velmora {

using namespace platform::forms;

namespace {

// The low byte is red and the high byte blue: BD is 189, F7 is 247 and FF is 255.
constexpr long kLightYellow = 0xBDF7FF; // RGB 255, 247, 189
constexpr int kCodeLength = 3;

} // namespace

// The handlers capture this and call the methods when the event happens, so the overrides of a
// deriving form take effect although they are wired while the base is being built. lastFocus and
// lastCheckIndex are kept as references and must outlive the form.
ContentPicker::ContentPicker(
    const QString& name, int kind, QString& lastFocus, int& lastCheckIndex, bool showsLogo)
    : Form(name)
    , msLastFocus(lastFocus)
    , miLastCheckIndex(lastCheckIndex)
    , kind_(kind)
    , showsLogo_(showsLogo)
{
    layOut();
    cmdSelectAll.Click = [this] { cmdSelectAll_Click(); };
    cmdClearAll.Click = [this] { cmdClearAll_Click(); };
    cmdHelp.Click = [this] { ShowHelp(*this); };
    cmdPrevious.Click = [this] { cmdPrevious_Click(); };
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdMainMenu.Click = [this] { cmdMainMenu_Click(); };

    cmdSelectAll.GotFocus = [this] { cmdSelectAll_GotFocus(); };
    cmdMainMenu.GotFocus = [this] { cmdMainMenu_GotFocus(); };
    cmdClearAll.GotFocus = [this] { buttonGotFocus(cmdClearAll, "clearall"); };
    cmdHelp.GotFocus = [this] { buttonGotFocus(cmdHelp, "help"); };
    cmdPrevious.GotFocus = [this] { buttonGotFocus(cmdPrevious, "previous"); };
    cmdNext.GotFocus = [this] { buttonGotFocus(cmdNext, "next"); };

    for (CommandButton* button :
        { &cmdSelectAll, &cmdClearAll, &cmdHelp, &cmdPrevious, &cmdNext, &cmdMainMenu })
        button->MouseMove = HandCursorOn;
    lblLightYellow.MouseMove = HandCursorOff;
    lblLowerMenu.MouseMove = HandCursorOff;
}

void ContentPicker::layOut()
{
    setWidth(12090);
    setHeight(8700);
    imgLogo.Move(240, 240);
    imgLogo.setVisible(showsLogo_);
    PlaceHeading(Label3, lblTestMode);
    lblInstructions1.Move(2400, 1300, 8400, 700);
    lblLightYellow.setBackColor(kLightYellow);
    cmdSelectAll.setCaption(QStringLiteral("&Select All"));
    cmdClearAll.setCaption(QStringLiteral("&Clear All"));
    placePanel(2400, 2100, 7300, 5200);

    cmdHelp.setCaption(QStringLiteral("&Help"));
    cmdPrevious.setCaption(QStringLiteral("< &Previous"));
    cmdNext.setCaption(QStringLiteral("&Next >"));
    cmdMainMenu.setCaption(QStringLiteral("&Main Menu"));
    PlaceLowerMenu(lblLowerMenu, { &cmdHelp }, { &cmdPrevious, &cmdNext, &cmdMainMenu });
}

void ContentPicker::placePanel(float left, float top, float width, float height)
{
    lblLightYellow.Move(left, top, width, height);
    // Measured up from the panel's foot: the default panel at 2100 with height 5200 ends at 7300,
    // so the buttons start at 6600 and, being 500 high, leave 200 free below.
    const float buttonTop = top + height - 700;
    cmdSelectAll.Move(left + 300, buttonTop, 1600, 500);
    cmdClearAll.Move(left + 2100, buttonTop, 1600, 500);
}

void ContentPicker::useBoxes(ControlArray<CheckBox>& boxes)
{
    // Only the address is kept, so the array must live as long as the form uses it.
    boxes_ = &boxes;
    const int n = boxes.Count();
    const bool tabStops = kind_ != kNeeds;
    for (int i = 0; i < n; ++i) {
        boxes(i).setBackColor(kLightYellow);
        boxes(i).setTabIndex(i);
        boxes(i).setTabStop(tabStops);
    }
    // The buttons continue the boxes' numbering: with 8 boxes these have 0 to 7 and Select All
    // gets 8.
    int tabIndex = n;
    for (CommandButton* button :
        { &cmdSelectAll, &cmdClearAll, &cmdHelp, &cmdPrevious, &cmdNext, &cmdMainMenu })
        button->setTabIndex(tabIndex++);
    boxes.Click = [this](int Index) { checkBox_Click(Index); };
    boxes.GotFocus = [this](int Index) { checkBox_GotFocus(Index); };
    // The array passes the box index first; HandCursorOn does not take it, so it is dropped here.
    boxes.MouseMove
        = [](int, int Button, int Shift, float X, float Y) { HandCursorOn(Button, Shift, X, Y); };
}

void ContentPicker::Form_Load()
{
    FormSetup(*this);
    if (showsLogo_)
        ShowLogo(*this);
    setCaption(AppTitle());
    if (kind_ == kTopics)
        restoreSelection();
}

void ContentPicker::Form_Activate()
{
    if (kind_ != kTopics)
        restoreSelection();
    msLastFocus = QStringLiteral("load");
}

void ContentPicker::Form_Deactivate()
{
    if (kind_ != kTopics)
        CentreAndRaise(*this);
}

void ContentPicker::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    AskExitOnClose(Cancel, UnloadMode);
}

void ContentPicker::Form_MouseMove(int Button, int Shift, float X, float Y)
{
    HandCursorOff(Button, Shift, X, Y);
}

// Every saved entry enables Next, also one that ticks no box; an empty selection leaves it
// disabled.
void ContentPicker::restoreSelection()
{
    cmdNext.setEnabled(false);
    const IntArray& entries = selectedIndexes();
    // Element 0 is no entry, so an emptied list has the upper bound 0 and the loop does not run.
    for (int i = 1; i <= UBound(entries); ++i) {
        restoreEntry(entries[static_cast<std::size_t>(i)]);
        enableNext();
    }
    // A mode other than these two leaves the caption as it was.
    const int mode = testState().giTestMode;
    if (mode == kReview)
        lblTestMode.setCaption(QStringLiteral("Review"));
    else if (mode == kTest)
        lblTestMode.setCaption(QStringLiteral("Test"));
}

void ContentPicker::restoreEntry(int value)
{
    // An index outside the array is ignored: with 8 boxes, 0 to 7 tick a box while -1 and 8 do
    // nothing. Boxes that are already ticked are not cleared.
    if (value >= 0 && value < boxes().Count())
        boxes()(value).setValue(vbChecked);
}

void ContentPicker::saveSelection()
{
    // Starting from empty lists makes the entry of an unticked box disappear and keeps the entries
    // in box order. With boxes 0 and 3 ticked, elements 1 and 2 of the index list become 0 and 3,
    // and the same elements of the code list hold their tags.
    clearSelection();
    for (int i = 0; i < boxes().Count(); ++i) {
        if (boxes()(i).Value() == vbChecked)
            appendEntry(i, boxes()(i).Tag());
    }
}

void ContentPicker::checkBox_Click(int)
{
    recomputeNext();
}

bool ContentPicker::anyTicked() const
{
    for (int i = 0; i < boxes().Count(); ++i) {
        if (boxes()(i).Value() == vbChecked)
            return true;
    }
    return false;
}

void ContentPicker::recomputeNext()
{
    cmdNext.setEnabled(false);
    if (anyTicked())
        enableNext();
}

void ContentPicker::enableNext()
{
    cmdNext.setEnabled(true);
    if (kind_ != kProcess)
        cmdNext.setDefault(true);
}

IntArray& ContentPicker::selectedIndexes() const
{
    TestState& s = testState();
    // The reference leads into the shared test state, so writing through it changes the selection
    // itself. Any kind other than topics and process gets the client-needs list.
    return kind_ == kTopics ? s.giSelTopics : kind_ == kProcess ? s.giSelProcess : s.giSelNeeds;
}

TextArray& ContentPicker::selectedCodes() const
{
    TestState& s = testState();
    return kind_ == kTopics ? s.gsSelTopicCodes
        : kind_ == kProcess ? s.gsSelProcessCodes
                            : s.gsSelNeedsCodes;
}

void ContentPicker::clearSelection()
{
    // Element 0 has to remain, so that the first appended entry lands at 1. With truly empty lists
    // it would land at 0, where restoreSelection does not look.
    ReDim(selectedIndexes(), 0);
    ReDim(selectedCodes(), 0);
}

void ContentPicker::appendEntry(int value, const QString& code)
{
    selectedIndexes().push_back(value);
    // The last argument cuts longer codes as well as padding shorter ones: "7" gets two blanks and
    // "1234" becomes "123".
    selectedCodes().push_back(code.leftJustified(kCodeLength, u' ', true));
}

void ContentPicker::appendFields(const QString& codeList, int first, int last)
{
    // For the list "A,B,C" with first 2 and last 3 this appends value 1 with code B and value 2
    // with code C. A first above last appends nothing.
    for (int f = first; f <= last; ++f)
        appendEntry(f - 1, GetField(f, codeList, QStringLiteral(",")));
}

void ContentPicker::cmdSelectAll_Click()
{
    for (int i = 0; i < boxes().Count(); ++i)
        boxes()(i).setValue(vbChecked);
}

void ContentPicker::cmdClearAll_Click()
{
    for (int i = 0; i < boxes().Count(); ++i)
        boxes()(i).setValue(vbUnchecked);
}

void ContentPicker::cmdNext_Click()
{
    if (kind_ == kTopics && !cmdNext.Enabled())
        return;
    // Saved before PrepareTest, so that the count is made from the present ticks, and the count is
    // stored before the form that asks for the number of questions is shown.
    saveSelection();
    testState().giNumAvailable = PrepareTest(kind_);
    ShowForm<frmNumQuest>();
    Unload();
}

void ContentPicker::cmdPrevious_Click()
{
    // Saves even when no box is ticked; the lists are then empty and the next opening shows no
    // ticks.
    saveSelection();
    ShowForm<frmSelectContent>();
    Unload();
}

void ContentPicker::cmdMainMenu_Click()
{
    // Leaves without saveSelection, so the lists stay as they were last saved.
    if (ConfirmMainMenu())
        Unload();
}

void ContentPicker::buttonGotFocus(CommandButton& button, const char* lastFocus)
{
    HighlightCommandButton(*this, &button, false);
    msLastFocus = QString::fromLatin1(lastFocus);
}

void ContentPicker::cmdSelectAll_GotFocus()
{
    // Unlike Clear All, Help, Previous and Next, this button and Main Menu leave msLastFocus
    // unchanged.
    HighlightCommandButton(*this, &cmdSelectAll, false);
}

void ContentPicker::cmdMainMenu_GotFocus()
{
    HighlightCommandButton(*this, &cmdMainMenu, false);
}

void ContentPicker::checkBox_GotFocus(int Index)
{
    HighlightCommandButton(*this, &boxes()(Index), true);
    // An empty name tells that a box had the focus last, and miLastCheckIndex tells which. The
    // index keeps its value when a button gets the focus afterwards.
    msLastFocus.clear();
    miLastCheckIndex = Index;
}

void ShowChosenPicker()
{
    const TestState& s = testState();
    switch (s.giContentCategory) {
    case kTopics:
        if (s.gbAlternateOnly)
            ShowForm<frmNursingTopicsInn>();
        else
            ShowForm<frmNursingTopics>();
        break;
    case kProcess:
        ShowForm<frmSelectProcess>();
        break;
    // Also taken for a category that is neither topics nor process, so some picker is shown in any
    // case.
    default:
        if (s.gbAlternateOnly)
            ShowForm<frmSelectNeedsInn>();
        else
            ShowForm<frmSelectNeeds>();
        break;
    }
}

} // namespace velmora
