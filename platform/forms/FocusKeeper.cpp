/*
 * Watches the whole application for events that can leave the keyboard nowhere, and answers them
 * with one deferred call to the runtime's keepFocusAlive. The event filter and the focusChanged
 * signal both feed schedule, which merges their requests.
 */
#include "platform/forms/FocusKeeper.h"

#include "platform/forms/FormsRuntime.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace platform::forms {

void FocusKeeper::install()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        new FocusKeeper(app);
}

FocusKeeper::FocusKeeper(QObject* application)
    : QObject(application)
{
    application->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now)
            schedule(false);
    });
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The filter sees the events of every kind of object, so the widget test must come before the
    // static_cast below. Returning false lets the event go on to its receiver.
    if ((type != QEvent::Hide && type != QEvent::EnabledChange) || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Tool tips and menus come and go without the keyboard.
    const Qt::WindowType kind = widget->windowType();
    const bool window = kind == Qt::Window || kind == Qt::Dialog;
    if (type == QEvent::Hide && window) {
        schedule(true);
        return false;
    }
    const QWidget* focus = QApplication::focusWidget();
    const bool losesFocus = focus && (focus == widget || widget->isAncestorOf(focus));
    const bool windowEnabled = type == QEvent::EnabledChange && window && widget->isEnabled();
    if (losesFocus || windowEnabled)
        schedule(false);
    return false;
}

// Once per burst of changes: the check runs after the events that caused them.
void FocusKeeper::schedule(bool windowGone)
{
    // Recorded before the early return: a disabled button followed by a hidden window in one burst
    // still passes true to the single check.
    windowGone_ = windowGone_ || windowGone;
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Both flags are cleared before the call, so a change made during it queues a fresh
            // check.
            const bool gone = std::exchange(windowGone_, false);
            pending_ = false;
            FormsRuntime::instance().keepFocusAlive(gone);
        },
        Qt::QueuedConnection);
}

} // namespace platform::forms
