#pragma once

#include <QObject>

namespace platform::forms {

// Keeps the keyboard on a control of the active form. When the widget that has the focus is hidden,
// disabled or destroyed (a page shown anew, a button disabled by its own Click), when the focus is
// cleared, or when a disabled form is enabled again, the runtime looks once the events that did it
// are done, and puts the focus back on a control by the form's rule: the control that had it when
// it still can take it, else the next tab stop. Internal to the runtime; installed once.
class FocusKeeper : public QObject {
public:
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusKeeper(QObject* application);
    void schedule();

    bool pending_ = false;
};

} // namespace platform::forms
