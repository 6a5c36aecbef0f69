// Procedures of the question form that are not available yet. Each says so, and does nothing else:
// the routines once per run on the diagnostic output, the buttons in a message box.
#include "app/testing/frmQuestions.h"

#include "app/core/Messages.h"
#include "app/core/TestState.h"

#include <cstdio>
#include <set>
#include <string>

namespace velmora {

namespace {

void notAvailableYet(const char* routine)
{
    static std::set<std::string> reported;
    if (reported.insert(routine).second)
        std::fprintf(stderr, "%s: not available yet\n", routine);
}

void buttonNotAvailableYet(const char* routine)
{
    testState().gbSkipHighlight = true;
    ShowNotice(QString::fromLatin1(routine) + QStringLiteral(": not available yet."));
}

} // namespace

void frmQuestions::MoveInIncorrectList(bool)
{
    notAvailableYet("MoveInIncorrectList");
}

void frmQuestions::cmdCalculator_Click()
{
    buttonNotAvailableYet("cmdCalculator_Click");
}

void frmQuestions::cmdResults_Click()
{
    buttonNotAvailableYet("cmdResults_Click");
}

void frmQuestions::cmdBookmark_Click()
{
    buttonNotAvailableYet("cmdBookmark_Click");
}

void frmQuestions::cmdHints_Click()
{
    buttonNotAvailableYet("cmdHints_Click");
}

void frmQuestions::cmdPrevious_Click()
{
    buttonNotAvailableYet("cmdPrevious_Click");
}

void frmQuestions::cmdNext_Click()
{
    buttonNotAvailableYet("cmdNext_Click");
}

void frmQuestions::cmdMainMenu_Click()
{
    buttonNotAvailableYet("cmdMainMenu_Click");
}

void frmQuestions::cmdRationale_Click()
{
    buttonNotAvailableYet("cmdRationale_Click");
}

void frmQuestions::cmdCheckAnswer_Click()
{
    buttonNotAvailableYet("cmdCheckAnswer_Click");
}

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
