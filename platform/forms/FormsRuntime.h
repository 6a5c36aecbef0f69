#pragma once

// Internal to the forms runtime: the state that forms, controls and services share.

#include <QString>

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform::forms {

class Control;
class Form;
class HelpLauncher;
class MessagePresenter;

class FormsRuntime {
public:
    static FormsRuntime& instance();

    // Loaded forms in loading order.
    std::vector<Form*> loaded;
    // Forms in the order they were last active, the most recent last.
    std::vector<Form*> activationOrder;
    Form* active = nullptr;
    std::unordered_map<std::type_index, Form*> instances;

    MessagePresenter* presenter = nullptr;
    HelpLauncher* helpLauncher = nullptr;
    QString title;
    bool ended = false;
    std::function<void()> quitAction;
    std::vector<std::function<void()>> releaseOnEnd;

    void formLoading(Form* form);
    // Takes the form out of every list; passes the activation on when it was active.
    void formGone(Form* form);
    void activate(Form* form);
    // Activation leaves form (hidden): Deactivate, then Activate of the form active before it.
    void deactivate(Form* form);
    void activatePrevious(Form* except);
    void quit();
    // Ends the program: every form taken away without its handlers, resources released.
    void endProgram();
    // After a message or input box: the control that had the focus gets it back, with GotFocus.
    void restoreFocus(Form* form, Control* control);
    // Shows an error that escaped a handler: "Error: n, description", information icon.
    void showError(long number, const QString& description);
    // Installs the key tracker and the focus keeper on the application once.
    void ensureKeyTracker();
    // Puts the keyboard back on a control of the active form when none has it (FocusKeeper); after
    // a window went away, first on the form's window when no window has the keyboard.
    void keepFocusAlive(bool windowGone);
};

} // namespace platform::forms
