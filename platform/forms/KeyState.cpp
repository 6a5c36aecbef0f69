#include "platform/forms/KeyState.h"

#include "platform/forms/KeyTranslation.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <set>
#include <utility>

namespace platform::forms {
namespace {

// Keys held, as virtual key and the physical key's scan code: either Shift key is vbKeyShift, and
// releasing one of two held keeps it down.
std::set<std::pair<int, quint32>>& keysDown()
{
    static std::set<std::pair<int, quint32>> keys;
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
            const std::pair<int, quint32> held(code, key->nativeScanCode());
            if (event->type() == QEvent::KeyPress)
                keysDown().insert(held);
            else
                keysDown().erase(held);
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
    const auto first = keysDown().lower_bound({ virtualKey, 0 });
    return first != keysDown().end() && first->first == virtualKey;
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
