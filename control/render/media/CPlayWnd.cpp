/*
 * Keeps a player's window and passes commands to the backend, storing the last result.
 * CreatePlayerWindow has to come before Send, which refuses commands without a window. Teardown
 * starts from either side: the destructor detaches and destroys a remaining window, or
 * OnWindowGone closes the device and drops the pointer.
 */
#include "control/render/media/CPlayWnd.h"

#include "control/render/media/CPlayerWindow.h"
#include "platform/win/Mailbox.h"
#include "platform/win/Messages.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace marvik {

using namespace platform::win;

CPlayWnd::CPlayWnd(std::shared_ptr<IMediaBackend> backend)
    : backend(std::move(backend))
{
}

CPlayWnd::~CPlayWnd()
{
    // The derived part is already destroyed here, so a virtual Close would not reach it; the
    // derived destructor has to close the device while the window still stands.
    if (window) {
        window->Detach();
        window->destroyWindow();
    }
}

QWidget* CPlayWnd::GetWindow() const
{
    return window.data();
}

bool CPlayWnd::CreatePlayerWindow(QWidget* parent, int id, const platform::base::Rect& rect)
{
    if (!parent)
        return false;
    window = new CPlayerWindow(*this, parent, id, rect);
    return true;
}

platform::com::OLE_HANDLE CPlayWnd::WindowHandle() const
{
    return window ? window->handle() : 0;
}

int CPlayWnd::Send(const std::string& command, bool notify, std::string* reply)
{
    if (!window)
        return lastResult = MediaNoWindow;
    std::string answer;
    lastResult = backend->SendString(command, answer, notify ? WindowHandle() : 0);
    // The reply is overwritten even when the command fails, but left alone when there is no
    // window.
    if (reply)
        *reply = answer;
    return lastResult;
}

void CPlayWnd::RememberFirstLoops(int loops)
{
    // Play runs again with the remaining count for each loop, so the first non-zero count is kept:
    // after Play(3), Play(2) leaves 3.
    if (firstLoopCount == 0)
        firstLoopCount = loops;
}

void CPlayWnd::MoveWindow(const platform::base::Rect& rect)
{
    if (window)
        window->moveWindow(rect);
}

void CPlayWnd::ShowWindow(bool show)
{
    if (window)
        window->setVisible(show);
}

void CPlayWnd::InvalidateWithoutErase()
{
    if (window)
        window->invalidate(false);
}

void CPlayWnd::DestroyLater()
{
    // Nothing of the player, its window or the backend is touched here: this may be a worker.
    // The players' destructors close an open device.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { delete this; }, Qt::QueuedConnection);
}

void CPlayWnd::OnWindowGone()
{
    // An open device is closed while the window and its handle still exist.
    if (opened)
        Close();
    window = nullptr;
}

void CPlayWnd::OnMouse(unsigned message, unsigned flags, int x, int y)
{
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN && message != WM_LBUTTONUP
        && message != WM_RBUTTONDOWN)
        return;
    if (!window)
        return;
    auto* parent = dynamic_cast<Window*>(window->parentWidget());
    if (!parent)
        return;
    // The same point in the parent's client coordinates.
    const QPoint at = window->mapToParent(QPoint(x, y));
    // Each coordinate is cut to its low 16 bits, so -1, just outside the parent, travels as 65535.
    parent->mailbox()->post(message, flags,
        makeLParam(static_cast<std::uint16_t>(at.x()), static_cast<std::uint16_t>(at.y())));
}

} // namespace marvik
