#include "platform/forms/KeyState.h"

#include "platform/forms/KeyTranslation.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <set>

namespace platform::forms {
namespace {

std::set<int>& keysDown()
{
    static std::set<int> keys;
    return keys;
}

// Watches every key event of the application, whichever window or widget it goes to (an event
// that bubbles up to parents passes more than once, which changes nothing).
class KeyTracker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->isAutoRepeat())
                break;
            const int code = virtualKey(*key);
            if (code == 0)
                break;
            if (event->type() == QEvent::KeyPress)
                keysDown().insert(code);
            else
                keysDown().erase(code);
            break;
        }
        case QEvent::ApplicationDeactivate:
            // Releases that happen in another program's window never arrive.
            keysDown().clear();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool KeyIsDown(int virtualKey)
{
    return keysDown().count(virtualKey) > 0;
}

void ResetKeyState()
{
    keysDown().clear();
}

void installKeyTracker()
{
    if (auto* app = QCoreApplication::instance())
        app->installEventFilter(new KeyTracker(app));
}

} // namespace platform::forms
