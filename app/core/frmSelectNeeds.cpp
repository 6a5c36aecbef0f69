#include "app/core/frmSelectNeeds.h"

#include "app/core/NeedsCodes.h"
#include "app/core/SelectionQuery.h"

namespace velmora {

using namespace platform::forms;

namespace {

constexpr int kSafeCare = 0; // heading of boxes 1 and 2
constexpr int kPhysiological = 5; // heading of boxes 6 to 9

// Per box: its caption, whether it sits under a heading, and the fields of the client-needs list
// it saves.
const struct {
    const char* caption;
    bool indented;
    int firstField;
    int lastField;
} kBoxes[] = { { "Safe, Effective Care Environment", false, 1, 3 },
    { "Management of Care", true, 2, 2 }, { "Safety and Infection Control", true, 3, 3 },
    { "Health Promotion and Maintenance", false, 4, 6 }, { "Psychosocial Integrity", false, 7, 9 },
    { "Physiological Integrity", false, 10, 14 }, { "Basic Care and Comfort", true, 11, 11 },
    { "Pharmacological and Parenteral Therapies", true, 12, 12 },
    { "Reduction of Risk Potential", true, 13, 13 }, { "Physiological Adaptation", true, 14, 14 } };

} // namespace

frmSelectNeeds::frmSelectNeeds()
    : ContentPicker(QStringLiteral("frmSelectNeeds"), kNeeds, msLastFocus, miLastCheckIndex)
{
    Label3.setCaption(QStringLiteral("Client Needs Categories"));
    lblInstructions1.setCaption(
        QStringLiteral("Please select the Client Needs Categories to be included in your test.  "
                       "Selecting the major heading will include all subordinate topics.  Click "
                       "Next to continue."));
    placePanel(2400, 2100, 7300, 5200);
    for (int i = 0; i < chkClientNeeds.Count(); ++i) {
        chkClientNeeds(i).setCaption(QString::fromLatin1(kBoxes[i].caption));
        chkClientNeeds(i).Move(kBoxes[i].indented ? 3100 : 2700, 2250 + i * 420, 6300, 380);
    }
    useBoxes(chkClientNeeds);
}

void frmSelectNeeds::setBoxes(int first, int last, int value)
{
    for (int i = first; i <= last; ++i)
        chkClientNeeds(i).setValue(value);
}

// Changes made here raise this handler again; mbBusy lets them pass without rules and without
// touching Next, which is recomputed once at the end.
void frmSelectNeeds::checkBox_Click(int Index)
{
    if (mbBusy)
        return;
    cmdNext.setEnabled(false);
    mbBusy = true;
    if (Index == kSafeCare) {
        for (int i = 1; i <= 2; ++i)
            chkClientNeeds(i).setValue(chkClientNeeds(kSafeCare).Value());
    } else if (Index == kPhysiological) {
        for (int i = kPhysiological + 1; i < chkClientNeeds.Count(); ++i)
            chkClientNeeds(i).setValue(chkClientNeeds(kPhysiological).Value());
    } else {
        if (Index < 3)
            chkClientNeeds(kSafeCare).setValue(vbUnchecked);
        if (Index > kPhysiological)
            chkClientNeeds(kPhysiological).setValue(vbUnchecked);
    }
    mbBusy = false;
    recomputeNext();
}

// 0 to 3 are boxes 0 to 3, 6 is box 4 and 9 to 13 are boxes 5 to 9; the other values have no box
// of their own.
void frmSelectNeeds::restoreEntry(int value)
{
    int box = -1;
    if (value >= 0 && value <= 3)
        box = value;
    else if (value == 6)
        box = 4;
    else if (value >= 9)
        box = value - 4;
    if (box >= 0 && box < chkClientNeeds.Count())
        chkClientNeeds(box).setValue(vbChecked);
}

// A ticked heading saves its whole group and unticks its sub-categories first, so that their
// entries come once. The form closes right after, so the boxes it unticks do not matter.
void frmSelectNeeds::saveSelection()
{
    clearSelection();
    for (int i = 0; i < chkClientNeeds.Count(); ++i) {
        if (chkClientNeeds(i).Value() != vbChecked)
            continue;
        if (i == kSafeCare)
            setBoxes(1, 2, vbUnchecked);
        else if (i == kPhysiological)
            setBoxes(kPhysiological + 1, chkClientNeeds.Count() - 1, vbUnchecked);
        appendFields(NeedsCodes(), kBoxes[i].firstField, kBoxes[i].lastField);
    }
}

void frmSelectNeeds::cmdSelectAll_Click()
{
    ContentPicker::cmdSelectAll_Click();
    cmdNext.setDefault(true);
}

} // namespace velmora
