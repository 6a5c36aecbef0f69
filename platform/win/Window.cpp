#include "platform/win/Window.h"

#include "platform/base/Cp1252.h"
#include "platform/base/WinKeys.h"
#include "platform/com/HandleTable.h"
#include "platform/com/WindowHandles.h"
#include "platform/win/ControlIds.h"
#include "platform/win/Mailbox.h"
#include "platform/win/PrivateEvent.h"
#include "platform/win/QtColor.h"
#include "platform/win/QtDc.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform::win {
namespace {

constexpr Qt::WindowFlags kPopupFlags = Qt::ToolTip | Qt::FramelessWindowHint
    | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

// The platform never runs a timer faster than this.
constexpr int kShortestPeriod = 10;

// Counts the events a window is handling, so that it is not deleted under its own handler.
class HandlingScope {
public:
    explicit HandlingScope(int& depth)
        : depth_(depth)
    {
        ++depth_;
    }
    ~HandlingScope() { --depth_; }
    HandlingScope(const HandlingScope&) = delete;
    HandlingScope& operator=(const HandlingScope&) = delete;

private:
    int& depth_;
};

// The mouse message of a Qt mouse event; 0 for buttons the platform has no message for.
unsigned mouseMessage(QEvent::Type type, Qt::MouseButton button)
{
    if (type == QEvent::MouseMove)
        return WM_MOUSEMOVE;
    const bool down = type != QEvent::MouseButtonRelease;
    switch (button) {
    case Qt::LeftButton:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton:
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        return 0;
    }
}

// Tab and Shift+Tab, which move the focus through a dialog unless the window wants all keys.
bool isFocusKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Tab, Enter and Page Up to Down: the keys a window that wants all keys keeps from the shortcuts
// of the windows around it.
bool isNavigationKey(const QKeyEvent& key)
{
    const int code = base::virtualKey(key.key(), key.modifiers());
    return code == base::VK_TAB || code == base::VK_RETURN
        || (code >= base::VK_PRIOR && code <= base::VK_DOWN);
}

QString firstLocalFile(const QMimeData* data)
{
    if (!data)
        return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

std::vector<QWidget*> childWidgets(const QWidget* parent)
{
    std::vector<QWidget*> widgets;
    for (QObject* child : parent->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child))
            widgets.push_back(widget);
    }
    return widgets;
}

} // namespace

// Tells the windows above a widget of a left-button press before the widget has it. The platform
// does this for the user's input only, not for messages a program sends; Qt marks the user's input
// spontaneous, on its first delivery only, so the copies that bubble up to parents count once.
class Window::ParentNotifier : public QObject {
public:
    // Watches the application from the first window on, for the life of the application.
    static void install()
    {
        static QPointer<ParentNotifier> installed;
        QCoreApplication* app = QCoreApplication::instance();
        if (installed || !app)
            return;
        installed = new ParentNotifier(app);
        app->installEventFilter(installed);
    }

protected:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!event->spontaneous() || !watched->isWidgetType() || mouse->button() != Qt::LeftButton)
            return false;
        QPointer<QWidget> receiver = static_cast<QWidget*>(watched);
        notifyAncestors(receiver, mouse->globalPosition().toPoint());
        // A handler that took the receiver away keeps the press from a deleted widget.
        return receiver.isNull();
    }

private:
    // Parent first, up to the top-level window, as long as the windows last.
    static void notifyAncestors(QWidget* widget, const QPoint& global)
    {
        QPointer<QWidget> child = widget;
        while (child && !child->isWindow()) {
            QPointer<QWidget> parent = child->parentWidget();
            auto* window = dynamic_cast<Window*>(parent.data());
            if (window && !window->destroying_) {
                HandlingScope scope(window->handlingDepth_);
                const QPoint at = window->mapFromGlobal(global);
                window->onParentNotify(at.x(), at.y());
            }
            child = parent;
        }
    }
};

Window::Window(QWidget* parent, WindowKind kind)
    : QWidget(parent, kind == WindowKind::Popup ? kPopupFlags : Qt::WindowFlags())
    , mailbox_(std::make_shared<Mailbox>(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The platform reports every move over a window, buttons held or not.
    setMouseTracking(true);
    ParentNotifier::install();
    if (kind == WindowKind::Popup)
        setAttribute(Qt::WA_ShowWithoutActivating);
    // A child stays hidden when its parent is shown, until it is shown itself.
    hide();
    handle_ = com::windowHandle(this);
}

Window::Window(QWidget* parent, int controlId, const base::Rect& rect, bool visible)
    : Window(parent)
{
    setControlId(controlId);
    moveWindow(rect, false);
    if (visible)
        show();
}

Window::~Window()
{
    if (destroying_)
        return;
    // Deleted without destroyWindow: no handler can run any more, but nothing may reach the
    // window through its mailbox or its handle while it comes apart.
    destroying_ = true;
    mailbox_->close();
    dropHandles(this);
}

Window* Window::fromHandle(com::OLE_HANDLE handle)
{
    return dynamic_cast<Window*>(com::widgetFromHandle(handle));
}

int Window::controlId() const
{
    return win::controlId(this);
}

void Window::setControlId(int id)
{
    win::setControlId(this, id);
}

QWidget* Window::childById(int id) const
{
    return win::childById(this, id);
}

void Window::setParentWindow(QWidget* parent)
{
    if (parent == parentWidget())
        return;
    const bool shown = !isHidden();
    setParent(parent, windowFlags());
    if (shown)
        show();
}

base::Rect Window::clientRect() const
{
    return { 0, 0, width(), height() };
}

base::Rect Window::rectInParent() const
{
    return base::fromQRect(geometry());
}

void Window::moveWindow(const base::Rect& rect, bool repaint)
{
    setGeometry(rect.left, rect.top, std::max(0, rect.width()), std::max(0, rect.height()));
    if (repaint)
        invalidate(true);
}

void Window::invalidate(bool erase)
{
    invalidate(clientRect(), erase);
}

void Window::invalidate(const base::Rect& rect, bool erase)
{
    const QRect area = base::toQRect(rect.intersected(clientRect()));
    if (area.isEmpty())
        return;
    invalidated_ += area;
    if (erase)
        eraseAsked_ += area;
    update(area);
}

void Window::updateNow()
{
    if (!isVisible())
        return;
    // Qt paints what is pending when its top-level window handles the update request.
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

base::Rect Window::scrollPixels(int dx, int dy, const base::Rect& rect)
{
    const base::Rect area = rect.intersected(clientRect());
    if (area.isEmpty() || (dx == 0 && dy == 0))
        return {};
    if (std::abs(dx) >= area.width() || std::abs(dy) >= area.height()) {
        invalidate(area, true);
        return area;
    }
    // Qt copies the pixels, child windows' included, and invalidates what the copy leaves
    // uncovered. The children stay: the copies of them are painted over, and they repaint.
    const QRect moved = base::toQRect(area);
    scroll(dx, dy, moved);
    for (QWidget* child : childWidgets(this)) {
        if (child->isWindow() || !child->isVisible() || !child->geometry().intersects(moved))
            continue;
        update(child->geometry().translated(dx, dy) & moved);
        child->update();
    }
    base::Rect uncovered;
    if (dy > 0)
        uncovered = uncovered.united({ area.left, area.top, area.right, area.top + dy });
    else if (dy < 0)
        uncovered = uncovered.united({ area.left, area.bottom + dy, area.right, area.bottom });
    if (dx > 0)
        uncovered = uncovered.united({ area.left, area.top, area.left + dx, area.bottom });
    else if (dx < 0)
        uncovered = uncovered.united({ area.right + dx, area.top, area.right, area.bottom });
    return uncovered;
}

bool Window::containsFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

bool Window::setTimer(unsigned id, int milliseconds)
{
    stopTimer(id);
    const int qtId = startTimer(std::max(milliseconds, kShortestPeriod), Qt::PreciseTimer);
    if (qtId == 0)
        return false;
    timers_[id] = qtId;
    return true;
}

bool Window::stopTimer(unsigned id)
{
    const auto found = timers_.find(id);
    if (found == timers_.end())
        return false;
    killTimer(found->second);
    timers_.erase(found);
    return true;
}

void Window::stopAllTimers()
{
    for (const auto& [id, qtId] : timers_)
        killTimer(qtId);
    timers_.clear();
}

void Window::destroyWindow()
{
    if (destroying_)
        return;
    runDestroyHandlers(this);
    dropHandles(this);
    if (handlingEvents(this)) {
        hide();
        deleteLater();
        return;
    }
    delete this;
}

void Window::runDestroyHandlers(QWidget* widget)
{
    if (auto* window = dynamic_cast<Window*>(widget)) {
        if (window->destroying_)
            return; // destroyed already, or on its way
        window->destroying_ = true;
        window->onDestroy();
        window->stopAllTimers();
        window->mailbox_->close();
        window->setControlId(0);
    }
    // The children as they are after the handler, which may have destroyed some of them.
    std::vector<QPointer<QWidget>> children;
    for (QWidget* child : childWidgets(widget))
        children.emplace_back(child);
    for (const QPointer<QWidget>& child : children) {
        if (child)
            runDestroyHandlers(child);
    }
}

void Window::dropHandles(QWidget* root)
{
    std::vector<QWidget*> widgets { root };
    for (QWidget* widget : root->findChildren<QWidget*>())
        widgets.push_back(widget);
    for (QWidget* widget : widgets) {
        if (const com::OLE_HANDLE handle = com::HandleTable::find(com::HandleKind::Window, widget))
            com::HandleTable::remove(com::HandleKind::Window, handle);
    }
}

bool Window::handlingEvents(QWidget* root)
{
    auto handling = [](QWidget* widget) {
        auto* window = dynamic_cast<Window*>(widget);
        return window && window->handlingDepth_ > 0;
    };
    if (handling(root))
        return true;
    const QList<QWidget*> inside = root->findChildren<QWidget*>();
    return std::any_of(inside.begin(), inside.end(), handling);
}

std::unique_ptr<Dc> Window::measuringDc() const
{
    return QtDc::forWindow(*this);
}

void Window::onEraseBackground(Dc& dc, const base::Rect& update)
{
    dc.fillRect(update, Brush::solid(fromQColor(palette().color(backgroundRole()))));
}

bool Window::event(QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete)
        return QWidget::event(event); // deletes the window
    HandlingScope scope(handlingDepth_);
    if (event->type() == PrivateEvent::eventType()) {
        // Messages still queued for a window on its way out are dropped with their payloads.
        if (destroying_)
            return true;
        auto& message = static_cast<PrivateEvent&>(*event);
        if (isMouseMessage(message.message()))
            onMouse(message.message(), message.wParam(), xOfLParam(message.lParam()),
                yOfLParam(message.lParam()));
        else
            onMessage(message);
        return true;
    }
    if (!destroying_ && dispatchInput(event))
        return true;
    return QWidget::event(event);
}

bool Window::dispatchInput(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Mouse input is the window's own: it does not go on to the parent.
        mouse->accept();
        if (const unsigned message = mouseMessage(mouse->type(), mouse->button())) {
            const QPoint at = mouse->position().toPoint();
            onMouse(
                message, base::mouseKeyFlags(mouse->buttons(), mouse->modifiers()), at.x(), at.y());
        }
        return true;
    }
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!wantsAllKeys_ || !isNavigationKey(*key))
            return false;
        key->accept();
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool down = key->type() == QEvent::KeyPress;
        if (down && !wantsAllKeys_ && isFocusKey(*key))
            return false; // QWidget moves the focus
        const int code = base::virtualKey(key->key(), key->modifiers());
        if (code == 0)
            return false;
        key->setAccepted(wantsAllKeys_);
        // A key held down repeats its press only.
        if (down)
            onKeyDown(code, base::shiftState(key->modifiers()));
        else if (!key->isAutoRepeat())
            onKeyUp(code, base::shiftState(key->modifiers()));
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (firstLocalFile(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = firstLocalFile(drop->mimeData());
        if (path.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        onDropFiles(QFile::encodeName(path).toStdString());
        return true;
    }
    default:
        return false;
    }
}

void Window::paintEvent(QPaintEvent* event)
{
    const QRegion region = event->region();
    const bool erase = !(region - invalidated_).isEmpty() || region.intersects(eraseAsked_);
    // One paint covers everything pending: what it leaves out cannot be seen.
    invalidated_ = QRegion();
    eraseAsked_ = QRegion();
    QPainter painter(this);
    const base::Rect update = base::fromQRect(region.boundingRect());
    QtDc dc(painter, update);
    if (erase)
        onEraseBackground(dc, update);
    onPaint(dc, update);
}

void Window::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    onSize(event->size().width(), event->size().height());
}

void Window::timerEvent(QTimerEvent* event)
{
    const auto found = std::find_if(timers_.begin(), timers_.end(),
        [event](const auto& timer) { return timer.second == event->timerId(); });
    if (found == timers_.end() || destroying_) {
        QWidget::timerEvent(event);
        return;
    }
    onTimer(found->first);
}

} // namespace platform::win
