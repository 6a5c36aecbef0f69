// Buttons of the question form that are not available yet. Each says so in a message box, and
// does nothing else.
#include "app/testing/frmQuestions.h"

#include "app/core/Messages.h"
#include "app/core/TestState.h"

namespace velmora {

namespace {

void buttonNotAvailableYet(const char* routine)
{
    testState().gbSkipHighlight = true;
    ShowNotice(QString::fromLatin1(routine) + QStringLiteral(": not available yet."));
}

} // namespace

void frmQuestions::butDebug_Click()
{
    buttonNotAvailableYet("butDebug_Click");
}

void frmQuestions::butGoTo_Click()
{
    buttonNotAvailableYet("butGoTo_Click");
}

void frmQuestions::butQList_Click()
{
    buttonNotAvailableYet("butQList_Click");
}

} // namespace velmora
