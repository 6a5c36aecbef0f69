#include "platform/forms/FocusKeeper.h"

#include "platform/forms/FormsRuntime.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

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
            schedule();
    });
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Hide && type != QEvent::EnabledChange) || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QWidget* focus = QApplication::focusWidget();
    const bool losesFocus = focus && (focus == widget || widget->isAncestorOf(focus));
    const bool windowEnabled
        = type == QEvent::EnabledChange && widget->isWindow() && widget->isEnabled();
    if (losesFocus || windowEnabled)
        schedule();
    return false;
}

// Once per burst of changes: the check runs after the events that caused them.
void FocusKeeper::schedule()
{
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pending_ = false;
            FormsRuntime::instance().keepFocusAlive();
        },
        Qt::QueuedConnection);
}

} // namespace platform::forms
