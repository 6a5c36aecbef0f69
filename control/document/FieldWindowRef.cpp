#include "control/document/FieldWindowRef.h"

#include "control/document/IFormFieldWindow.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

namespace marvik {

struct FieldWindowRef::Guard {
    QPointer<QObject> lifetime;
};

FieldWindowRef::FieldWindowRef() = default;

FieldWindowRef::~FieldWindowRef()
{
    reset();
}

IFormFieldWindow* FieldWindowRef::get() const
{
    if (guard_ && guard_->lifetime.isNull())
        return nullptr;
    return window_;
}

void FieldWindowRef::reset(IFormFieldWindow* window)
{
    IFormFieldWindow* held = get();
    std::unique_ptr<Guard> guard = std::move(guard_);
    window_ = window;
    if (window && window->GetLifetimeObject())
        guard_ = std::make_unique<Guard>(Guard { window->GetLifetimeObject() });
    if (!held)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!guard || !app) {
        held->DestroyLater();
        return;
    }
    // The check and the destruction run together on the window thread, so a window that the view
    // deletes in the meantime is not touched.
    QMetaObject::invokeMethod(
        app,
        [lifetime = guard->lifetime, held] {
            if (lifetime)
                held->DestroyLater();
        },
        Qt::QueuedConnection);
}

} // namespace marvik
