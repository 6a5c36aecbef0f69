#pragma once

// The program's start routine and the two routines through which every form leaves: ending the
// program and going back to the main menu.
namespace velmora {

// Decides debug mode, opens the databases, empties the selection and shows the splash, then the
// main menu. Returns false when the databases could not be opened; no form was shown then.
bool Main();

// Asks whether to end the program; on Yes sets gbExiting and shows the main menu, which ends it.
void ConfirmExit();

// A form's close request: when the user closes the window (close box or system menu) asks
// whether to end the program and keeps the form either way; any other unloading passes.
void AskExitOnClose(int& Cancel, int UnloadMode);

// Asks whether to go back to the main menu; on Yes resets the test state, shows the main menu and
// returns true. The caller then closes its own form.
bool ConfirmMainMenu();

} // namespace velmora
