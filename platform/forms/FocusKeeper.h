#pragma once

#include <QObject>

namespace platform::forms {

// Keeps the keyboard on a control of the active form. When the widget that has the focus is hidden,
// disabled or destroyed (a page shown anew, a button disabled by its own Click), when the focus is
// cleared, when a disabled form is enabled again, or when a window of the program goes away (a
// wait form, a box, a status window: the window system need not give the keyboard back to any
// window), the runtime looks once the events that did it are done: the active form's window takes
// the keyboard when no window has it, and the focus goes back on a control by the form's rule,
// the control that had it when it still can take it, else the next tab stop. Internal to the
// runtime; installed once.
class FocusKeeper : public QObject {
public:
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusKeeper(QObject* application);
    void schedule(bool windowGone);

    bool pending_ = false;
    bool windowGone_ = false;
};

} // namespace platform::forms
