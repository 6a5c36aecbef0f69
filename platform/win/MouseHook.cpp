#include "platform/win/MouseHook.h"

#include "platform/win/Messages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform::win {
namespace {

// The procedures held, each with the number of its holds, in the order they came.
std::vector<std::pair<MouseHookProc, int>>& procedures()
{
    static std::vector<std::pair<MouseHookProc, int>> held;
    return held;
}

bool quiet = false;

// Only the user's input counts, and each event once: Qt marks it spontaneous on its first delivery
// to a widget, not on the copies that bubble up to parents, and the window of the platform that
// receives it before any widget is no widget.
class HookFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        if (quiet || !event->spontaneous() || !watched->isWidgetType())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonRelease && mouse->button() != Qt::LeftButton)
            return false;
        const unsigned message = type == QEvent::MouseMove ? WM_MOUSEMOVE : WM_LBUTTONUP;
        const QPoint screen = mouse->globalPosition().toPoint();
        const MouseHookEvent report { message, screen, QApplication::widgetAt(screen) };
        // A procedure may let go of a hold, or take one, while it runs.
        const auto held = procedures();
        for (const auto& [proc, count] : held)
            proc(report);
        return false;
    }
};

QPointer<HookFilter>& filter()
{
    static QPointer<HookFilter> installed;
    return installed;
}

} // namespace

MouseHook::MouseHook(MouseHookProc proc)
    : proc_(proc)
{
    auto& held = procedures();
    const auto found = std::find_if(
        held.begin(), held.end(), [proc](const auto& entry) { return entry.first == proc; });
    if (found != held.end())
        ++found->second;
    else
        held.emplace_back(proc, 1);
    QCoreApplication* app = QCoreApplication::instance();
    if (!filter() && app) {
        filter() = new HookFilter(app);
        app->installEventFilter(filter());
    }
}

MouseHook::~MouseHook()
{
    auto& held = procedures();
    const auto found = std::find_if(
        held.begin(), held.end(), [this](const auto& entry) { return entry.first == proc_; });
    if (found != held.end() && --found->second == 0)
        held.erase(found);
    if (held.empty())
        delete filter(); // takes itself off the application
}

void MouseHook::setQuiet(bool on)
{
    quiet = on;
}

bool MouseHook::isQuiet()
{
    return quiet;
}

} // namespace platform::win
