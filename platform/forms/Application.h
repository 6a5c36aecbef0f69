#pragma once

#include <QString>

#include <functional>

namespace platform::forms {

// The runtime's App object and the end of the program. The program ends when its last loaded form
// has been unloaded, or at once through End().
class Application {
public:
    // The folder of the executable.
    QString Path() const;
    // The title every message box and input box shown without one carries.
    QString Title() const;
    void setTitle(const QString& title);

    // Runs the start routine, then the event loop while any form is loaded and End was not called.
    // Returns the process's exit code.
    int Run(const std::function<void()>& startRoutine);
    // Registers what End releases (the open databases).
    void OnEnd(std::function<void()> release);
    // True once End ran or the last loaded form was unloaded.
    bool Ended() const;

    // Tests: replaces what stopping the program does (by default the event loop is left), and makes
    // the runtime usable again after an end.
    void setQuitAction(std::function<void()> quit);
    void resetAfterEnd();
};

extern Application App;

// Ends the program at once: every form is taken away without its QueryUnload or Unload handlers,
// what OnEnd registered is released, and the event loop stops; no event is raised afterwards.
// Control comes back to the caller, which should return at once.
void End();

// Lets pending window events run once. Returns the number of loaded forms.
int DoEvents();

} // namespace platform::forms
