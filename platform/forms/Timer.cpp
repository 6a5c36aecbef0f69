#include "platform/forms/Timer.h"

#include "platform/base/Error.h"
#include "platform/forms/Form.h"

#include <QTimer>

namespace platform::forms {

Timer::Timer(Form& form, const QString& name)
    : form_(form)
    , name_(name)
    , timer_(std::make_unique<QTimer>())
{
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { fire(); });
}

Timer::~Timer() = default;

void Timer::setInterval(int milliseconds)
{
    if (milliseconds < 0)
        throw base::Error(380, "Invalid property value");
    interval_ = milliseconds;
    if (milliseconds == 0 || !form_.IsLoaded()) {
        timer_->stop();
        return;
    }
    timer_->start(milliseconds);
}

// The form goes some time after it unloaded; its timer stops at the first tick after.
void Timer::fire()
{
    if (!form_.IsLoaded()) {
        timer_->stop();
        return;
    }
    form_.raiseEvent(Tick);
}

} // namespace platform::forms
