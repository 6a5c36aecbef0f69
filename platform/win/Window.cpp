#include "platform/win/Window.h"

#include "platform/com/HandleTable.h"
#include "platform/com/WindowHandles.h"
#include "platform/win/ControlIds.h"
#include "platform/win/Mailbox.h"
#include "platform/win/PrivateEvent.h"
#include "platform/win/QtColor.h"
#include "platform/win/QtDc.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTimerEvent>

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

Window::Window(QWidget* parent, WindowKind kind)
    : QWidget(parent, kind == WindowKind::Popup ? kPopupFlags : Qt::WindowFlags())
    , mailbox_(std::make_shared<Mailbox>(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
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
        if (!destroying_)
            onMessage(static_cast<PrivateEvent&>(*event));
        return true;
    }
    return QWidget::event(event);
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
