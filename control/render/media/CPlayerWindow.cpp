/*
 * Hands the size, private-message, mouse and child-press events of the window to its player while
 * owner_ is set, and drops them silently afterwards. TellGone or Detach, whichever comes first,
 * ends that link.
 */
#include "control/render/media/CPlayerWindow.h"

#include "control/render/media/CPlayWnd.h"
#include "platform/win/PrivateEvent.h"

namespace marvik {

CPlayerWindow::CPlayerWindow(
    CPlayWnd& owner, QWidget* parent, int id, const platform::base::Rect& rect)
    : Window(parent, id, rect, true)
    , owner_(&owner)
{
    setWindowTitle(QStringLiteral("QuillonPlayWnd"));
}

CPlayerWindow::~CPlayerWindow()
{
    // Deleted with a parent that ran no destroy handlers: the children still exist here.
    TellGone();
}

void CPlayerWindow::TellGone()
{
    // owner_ is cleared before the call, so a second TellGone, such as the destructor's after
    // onDestroy, finds null and the player hears of the loss once.
    CPlayWnd* owner = owner_;
    owner_ = nullptr;
    if (owner)
        owner->OnWindowGone();
}

void CPlayerWindow::onDestroy()
{
    TellGone();
}

void CPlayerWindow::onSize(int width, int height)
{
    if (owner_)
        owner_->OnSize(width, height);
}

void CPlayerWindow::onMessage(platform::win::PrivateEvent& event)
{
    if (owner_ && event.message() == MM_MCINOTIFY)
        owner_->OnNotify(event.wParam());
}

void CPlayerWindow::onMouse(unsigned message, unsigned flags, int x, int y)
{
    if (owner_)
        owner_->OnMouse(message, flags, x, y);
}

void CPlayerWindow::onParentNotify(int x, int y)
{
    if (owner_)
        owner_->OnVideoPressed(x, y);
}

} // namespace marvik
