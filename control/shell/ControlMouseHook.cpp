#include "control/shell/ControlMouseHook.h"

#include "control/render/CPageView.h"
#include "control/shell/ProcessControlLock.h"
#include "platform/win/MouseHook.h"

#include <mutex>
#include <thread>

namespace marvik {

// A release is reported as a move: the view holds the capture while it drags, so a release it does
// not see itself ends no selection, and it must follow no link it is not over.
void ControlMouseHook(const platform::win::MouseHookEvent& event)
{
    std::lock_guard hold(ProcessControlLock());
    for (CPageView* view : CPageView::RegisteredViews(std::this_thread::get_id())) {
        // A view holding the capture sees every move itself; one not tracking hover has none to
        // end.
        if (!view->IsHoverOwner())
            continue;
        const QPoint local = view->mapFromGlobal(event.screen);
        const platform::win::Point last = view->LastMousePoint();
        const bool inside = view->rect().contains(local);
        if (inside && (event.under == view || (last.x == local.x() && last.y == local.y())))
            continue;
        const bool overChild
            = event.under && event.under != view && view->isAncestorOf(event.under);
        view->OnMouseMove(
            overChild ? CPageView::HookOverChild : CPageView::HookOutside, local.x(), local.y());
    }
}

} // namespace marvik
