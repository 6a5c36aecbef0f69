/*
 * Fills the common picker with five check boxes taken from one table and leaves restoring and
 * saving to ContentPicker.
 */
#include "app/core/frmSelectProcess.h"

#include "app/core/SelectionQuery.h"

namespace velmora {

namespace {

// Row i belongs to box i, so changing the order of the rows changes what a saved index means.
const struct {
    const char* caption;
    const char* code;
} kSteps[] = { { "Assessment", "Ass" }, { "Analysis", "Ana" }, { "Planning", "Pla" },
    { "Implementation", "Imp" }, { "Evaluation", "Eva" } };

} // namespace

// The two focus variables are static, so they already exist when the base constructor receives
// them.
frmSelectProcess::frmSelectProcess()
    : ContentPicker(QStringLiteral("frmSelectProcess"), kProcess, msLastFocus, miLastCheckIndex)
{
    Label3.setCaption(QStringLiteral("Nursing Process Steps"));
    lblInstructions1.setCaption(QStringLiteral("Please select the Nursing Process Steps to be "
                                               "included in your test.  Click Next to continue."));
    placePanel(3600, 2100, 4900, 4400);
    for (int i = 0; i < chkNursingProcess.Count(); ++i) {
        chkNursingProcess(i).setCaption(QString::fromLatin1(kSteps[i].caption));
        chkNursingProcess(i).setTag(QString::fromLatin1(kSteps[i].code));
        chkNursingProcess(i).Move(4000, 2400 + i * 600, 3200, 400);
    }
    useBoxes(chkNursingProcess);
}

} // namespace velmora
