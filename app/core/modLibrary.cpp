#include "app/core/modLibrary.h"

#include "app/core/Databases.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/frmSplash.h"
#include "platform/base/ProgramFolder.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"

#include <filesystem>

namespace velmora {

using namespace platform::forms;

bool Main()
{
    TestState& s = testState();
    s.gbDebug = std::filesystem::exists(platform::base::programFolder() / "debug.txt");
    if (!OpenDatabases())
        return false;
    App.OnEnd([] { CloseDatabases(); });
    ClearSelections(s);

    ShowForm<frmSplash>(vbModal);
    ShowForm<frmMM>();
    DoEvents();
    return true;
}

void ConfirmExit()
{
    TestState& s = testState();
    s.gbSkipHighlight = true;
    if (!AskYesNo(QStringLiteral("           Are you sure you want to exit?")))
        return;
    s.gbExiting = true;
    ShowForm<frmMM>();
}

void AskExitOnClose(int& Cancel, int UnloadMode)
{
    if (UnloadMode != vbFormControlMenu)
        return;
    ConfirmExit();
    Cancel = 1;
}

bool ConfirmMainMenu()
{
    testState().gbSkipHighlight = true;
    if (!AskYesNo(QStringLiteral("Are you sure you want to return to the Main Menu?")))
        return false;
    ResetSession();
    ShowForm<frmMM>();
    return true;
}

} // namespace velmora
