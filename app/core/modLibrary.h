#pragma once

#include <chrono>

class QString;

namespace platform::forms {
class ActiveXSite;
} // namespace platform::forms

// The program's start routine, the two routines through which every form leaves (ending the
// program and going back to the main menu) and the page display of the HTML control.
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

// How long ShowHtmlInControl waits at most for a page to load.
inline constexpr std::chrono::milliseconds kPageLoadTimeLimit = std::chrono::seconds(30);

// Writes html to "temp.html" in the program's folder (Windows-1252, "?" for a character it lacks),
// lets pending events run 1000 times, has the control build the page from html with the file's URL
// as its address, and waits, letting events run, until the control reports the page loaded. The
// wait also ends when the load failed or was cancelled, when the control has no window or page,
// when the control's form was unloaded meanwhile, and after kPageLoadTimeLimit. Navigate and
// LoadStatus are looked up by name, so any control that has them will do. A file that cannot be
// written raises platform::base::Error 75, a failing member the control's error.
void ShowHtmlInControl(const QString& html, platform::forms::ActiveXSite& htmlControl);

// Tests: replaces the time limit of the page display; 0 restores kPageLoadTimeLimit.
void SetPageLoadTimeLimit(std::chrono::milliseconds limit);

} // namespace velmora
