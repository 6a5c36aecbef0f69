#include "app/core/frmNursingTopicsInn.h"

#include "app/core/SelectionQuery.h"

namespace velmora {

using namespace platform::forms;

namespace {

// Field f (from 1) is the code of topic entry f - 1; a blank field is a group heading.
const QString kTopicCodes = QStringLiteral(
    " ,001,002,003,004,005, ,006,007,008,009,010, ,011,012,013,014,015, ,016,017,018,019, ,020,"
    "021,022,023,024,025,026,027,028,029");

// Per group box: its caption and the fields of its group (heading included).
const struct {
    const char* caption;
    int firstField;
    int lastField;
} kGroups[] = { { "Fundamentals of Nursing", 1, 6 }, { "Pediatric Nursing", 7, 12 },
    { "Psychiatric and Mental Health Nursing", 13, 18 }, { "Maternal-Neonatal Nursing", 19, 23 },
    { "Medical-Surgical Nursing", 24, 34 } };

} // namespace

frmNursingTopicsInn::frmNursingTopicsInn()
    : ContentPicker(QStringLiteral("frmNursingTopicsInn"), kTopics, msLastFocus, miLastCheckIndex)
{
    Label3.setCaption(QStringLiteral("Nursing Topics"));
    lblInstructions1.setCaption(QStringLiteral(
        "Please select the Nursing Topics to be included in your test. Click Next to continue."));
    placePanel(2400, 2100, 7300, 4400);
    for (int i = 0; i < chkTopic.Count(); ++i) {
        chkTopic(i).setCaption(QString::fromLatin1(kGroups[i].caption));
        chkTopic(i).Move(2900, 2400 + i * 600, 6300, 400);
    }
    useBoxes(chkTopic);
}

// A group shows ticked when its first chapter is saved: that entry's value (its field - 1) is
// the number of the group's first field.
void frmNursingTopicsInn::restoreEntry(int value)
{
    for (int g = 0; g < chkTopic.Count(); ++g) {
        if (value == kGroups[g].firstField)
            chkTopic(g).setValue(vbChecked);
    }
}

void frmNursingTopicsInn::saveSelection()
{
    clearSelection();
    for (int g = 0; g < chkTopic.Count(); ++g) {
        if (chkTopic(g).Value() != vbChecked)
            continue;
        appendFields(kTopicCodes, kGroups[g].firstField, kGroups[g].lastField);
    }
}

} // namespace velmora
