#pragma once

#include <QString>

#include <functional>
#include <memory>

class QTimer;

namespace platform::forms {

class Form;

// A form's timer (Timer1): a member of the form, but no window and so no Control. A positive
// Interval in milliseconds (re)starts it, 0 stops it; it raises Tick (the form's Timer1_Timer) on
// the GUI thread while the form is loaded, and stops when the form unloads. A handler that lets
// events run is not entered again by its own timer (Qt activates no timer inside itself).
class Timer {
public:
    Timer(Form& form, const QString& name);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const QString& Name() const { return name_; }
    int Interval() const { return interval_; }
    // Error 380 below 0. On a form that is not loaded the interval is only kept.
    void setInterval(int milliseconds);

    std::function<void()> Tick;

private:
    void fire();

    Form& form_;
    QString name_;
    int interval_ = 0;
    std::unique_ptr<QTimer> timer_;
};

} // namespace platform::forms
