#include "app/core/frmSelectNeedsInn.h"

#include "app/core/FormHelpers.h"
#include "app/core/NeedsCodes.h"
#include "app/core/SelectionQuery.h"

namespace velmora {

using namespace platform::forms;

namespace {

// Per box: its caption and the fields of the client-needs list it saves.
const struct {
    const char* caption;
    int firstField;
    int lastField;
} kCategories[]
    = { { "Safe, Effective Care Environment", 1, 3 }, { "Health Promotion and Maintenance", 4, 6 },
          { "Psychosocial Integrity", 7, 9 }, { "Physiological Integrity", 10, 14 } };

} // namespace

frmSelectNeedsInn::frmSelectNeedsInn()
    : ContentPicker(QStringLiteral("frmSelectNeedsInn"), kNeeds, msLastFocus, miLastCheckIndex)
{
    Label3.setCaption(QStringLiteral("Client Needs Categories"));
    lblInstructions1.setCaption(
        QStringLiteral("Please select the Client Needs Categories to be included in your test.  "
                       "Click Next to continue."));
    placePanel(2400, 2100, 7300, 4000);
    for (int i = 0; i < chkClientNeeds.Count(); ++i) {
        chkClientNeeds(i).setCaption(QString::fromLatin1(kCategories[i].caption));
        chkClientNeeds(i).Move(2900, 2400 + i * 600, 6300, 400);
    }
    useBoxes(chkClientNeeds);
}

// A category shows ticked when its first sub-category is saved: that entry's value (its field
// - 1) is the number of the category's first field.
void frmSelectNeedsInn::restoreEntry(int value)
{
    for (int i = 0; i < chkClientNeeds.Count(); ++i) {
        if (value == kCategories[i].firstField)
            chkClientNeeds(i).setValue(vbChecked);
    }
}

void frmSelectNeedsInn::saveSelection()
{
    clearSelection();
    for (int i = 0; i < chkClientNeeds.Count(); ++i) {
        if (chkClientNeeds(i).Value() != vbChecked)
            continue;
        appendFields(NeedsCodes(), kCategories[i].firstField, kCategories[i].lastField);
    }
}

// Select All comes first in the Tab cycle. The focus goes on into the boxes when it arrives by Tab
// from Main Menu (to the box that had it last), with the activation (to the first box), or by
// Down or Right from a box (which left the group at its end). What arrived is recorded before
// the focus moves on, so that the box taking it records itself last.
void frmSelectNeedsInn::cmdSelectAll_GotFocus()
{
    const QString from = msLastFocus;
    msLastFocus = QStringLiteral("selectall");
    if (from == QLatin1String("mainmenu") && IsKeyDown(QStringLiteral("tab")))
        chkClientNeeds(miLastCheckIndex).SetFocus();
    else if (from == QLatin1String("load"))
        chkClientNeeds(0).SetFocus();
    else if ((IsKeyDown(QStringLiteral("down")) || IsKeyDown(QStringLiteral("right")))
        && from.isEmpty())
        chkClientNeeds(0).SetFocus();
    else
        HighlightCommandButton(*this, &cmdSelectAll, false);
}

// Main Menu comes last in the Tab cycle: Shift+Tab from Select All goes on to the box that had the
// focus last, and Up or Left from the first box goes round to the last one.
void frmSelectNeedsInn::cmdMainMenu_GotFocus()
{
    const QString from = msLastFocus;
    msLastFocus = QStringLiteral("mainmenu");
    if (from == QLatin1String("selectall") && IsKeyDown(QStringLiteral("tab")))
        chkClientNeeds(miLastCheckIndex).SetFocus();
    else if ((IsKeyDown(QStringLiteral("up")) || IsKeyDown(QStringLiteral("left")))
        && from.isEmpty())
        chkClientNeeds(chkClientNeeds.Count() - 1).SetFocus();
    else
        HighlightCommandButton(*this, &cmdMainMenu, false);
}

} // namespace velmora
