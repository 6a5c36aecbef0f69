#include "platform/forms/Painting.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace platform::forms {

namespace {

// Turns off the updates of every window, and of each one shown while painting is suspended.
class PaintingLock : public QObject {
public:
    PaintingLock()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            hold(window);
        qApp->installEventFilter(this);
    }
    ~PaintingLock() override
    {
        qApp->removeEventFilter(this);
        for (const QPointer<QWidget>& window : held_) {
            if (window)
                window->setUpdatesEnabled(true); // also schedules the repaint of all of it
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow())
                hold(widget);
        }
        return false;
    }

private:
    // A window whose updates were off already is left as it was.
    void hold(QWidget* window)
    {
        if (!window->updatesEnabled())
            return;
        window->setUpdatesEnabled(false);
        held_.emplace_back(window);
    }

    std::vector<QPointer<QWidget>> held_;
};

PaintingLock*& lock()
{
    static PaintingLock* current = nullptr;
    return current;
}

} // namespace

void SuspendPainting()
{
    if (!lock())
        lock() = new PaintingLock;
}

void ResumePainting()
{
    delete lock();
    lock() = nullptr;
}

} // namespace platform::forms
