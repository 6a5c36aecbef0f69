// The view's mouse: hover and drag selection through the selection, autoscrolling, the buttons,
// the cursor, and the notifications of each to the control window.
#include "control/render/CPageView.h"

#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "control/render/PageUse.h"
#include "control/render/ViewMessages.h"
#include "platform/base/WinKeys.h"
#include "platform/com/CursorHandles.h"
#include "platform/win/Clock.h"
#include "platform/win/Cursors.h"
#include "platform/win/KeyState.h"
#include "platform/win/MouseHook.h"
#include "platform/win/Pointer.h"

#include <QCursor>

#include <string>

namespace marvik {

using platform::base::MK_CONTROL;
using platform::base::MK_LBUTTON;
using platform::base::MK_MBUTTON;
using platform::base::MK_RBUTTON;
using platform::base::MK_SHIFT;
using platform::base::Rect;
using platform::win::Point;

namespace {

// The module's cursors: over a link, over a link while a page loads, elsewhere while a page loads.
constexpr int LinkCursor = 288;
constexpr int LinkLoadingCursor = 289;
constexpr int LoadingCursor = 308;

// The right and bottom edges lie outside the rectangle. With left 0 and right 100, x 99 is inside
// and x 100 is not, which agrees with the >= tests that choose the autoscroll direction in
// OnMouseMove.
bool Contains(const Rect& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

} // namespace

void CPageView::onMouse(unsigned message, unsigned flags, int x, int y)
{
    switch (message) {
    case platform::win::WM_MOUSEMOVE:
        OnMouseMove(static_cast<int>(flags), x, y);
        break;
    case platform::win::WM_LBUTTONDOWN:
        OnLButtonDown(flags, x, y);
        break;
    case platform::win::WM_LBUTTONUP:
        OnLButtonUp(flags, x, y);
        break;
    case platform::win::WM_RBUTTONDOWN:
        OnRButtonDown(flags, x, y);
        break;
    case platform::win::WM_RBUTTONUP:
        OnRButtonUp(flags, x, y);
        break;
    case platform::win::WM_MBUTTONDOWN:
        OnMButtonDown(flags, x, y);
        break;
    case platform::win::WM_MBUTTONUP:
        OnMButtonUp(flags, x, y);
        break;
    default:
        return;
    }
    // The cursor follows what the input left under the pointer.
    OnSetCursor();
}

// The flags are either the mouse keys of a real message or a marker for where the call came from.
// NoFlags refreshes the hover at a point without notifying the control, while HookOutside and
// HookOverChild say where the pointer was reported.
void CPageView::OnMouseMove(int flags, int x, int y)
{
    // A report at the same point as the last one is not notified. The selection timer relies on
    // this when it replays the last point.
    if (flags != NoFlags && (x != m_lastPoint.x || y != m_lastPoint.y)) {
        NotifyMouse(WM_VIEW_MOUSEMOVE, flags < 0 ? 0u : static_cast<unsigned>(flags), x, y);
    }
    // Recorded before the page test, so the point stays current even without a page. UpdateCursor,
    // OnTimer and the refresh queued after a paint read it later.
    m_lastPoint = { x, y };
    m_lastFlags = flags;
    ILayoutPage* page = m_host.GetLayoutPage();
    if (!page)
        return;
    const PageUse use(*page);
    const Point scroll = page->GetScrollPosition();
    // The selection works in document coordinates: x 10 in a view scrolled by 200 is document x
    // 210.
    const Point document { x + scroll.x, y + scroll.y };
    ISelection& selection = *m_selection;
    // Copies of the old texts, taken before DragTo or EndDragSelect can change them. The
    // comparison at the end needs them to tell whether the hover changed.
    const std::string oldLink = selection.GetLinkUrl();
    const std::string oldSecond = selection.GetSecondText();

    // A pointer over a child of a frameset counts as outside, so the hover ends here unless a
    // selection is being dragged.
    if (Contains(m_pageRect, x, y) && flags != HookOutside
        && !(page->IsFrameset() && flags == HookOverChild)) {
        StartDragSelect();
        // With the last scroll time at zero, the first move out of the page scrolls at once
        // instead of waiting for the interval to pass.
        m_lastAutoscroll = 0;
        selection.DragTo(document.x, document.y);
    } else if (selection.GetState() == ISelection::Dragging) {
        const std::uint64_t now = platform::win::tickCount();
        // Moves can arrive faster than the page should scroll. Until the interval has passed,
        // neither the scroll position nor the dragged end changes.
        if (now - m_lastAutoscroll > AutoscrollInterval) {
            m_lastAutoscroll = now;
            // Each step is twice the distance from the edge, so pulling further out scrolls
            // faster. With the left edge at 0, x at -5 and a scroll position of 100, the new
            // position is 90.
            if (x < m_pageRect.left)
                ScrollHorz(ThumbPosition, scroll.x + 2 * (x - m_pageRect.left));
            else if (x >= m_pageRect.right)
                ScrollHorz(ThumbPosition, scroll.x + 2 * (x - m_pageRect.right));
            if (y < m_pageRect.top)
                ScrollVert(ThumbPosition, scroll.y + 2 * (y - m_pageRect.top));
            else if (y >= m_pageRect.bottom)
                ScrollVert(ThumbPosition, scroll.y + 2 * (y - m_pageRect.bottom));
            selection.DragTo(document.x, document.y);
        }
    } else {
        EndDragSelect();
    }

    // Both the border's former place and its present one are invalidated, otherwise the old line
    // would stay on the screen.
    if (selection.GetBorderState() == ISelection::DraggingBorder) {
        invalidate(selection.GetPreviousBorderRect());
        invalidate(selection.GetBorderRect());
    }
    if (selection.GetLinkUrl() == oldLink && selection.GetSecondText() == oldSecond)
        return;
    // The record gets its own copies of the texts and is handed over with the post, so later moves
    // cannot change what the control reads.
    auto hover = std::make_unique<HoverInfo>();
    hover->linkUrl = selection.GetLinkUrl();
    hover->hasLink = !hover->linkUrl.empty();
    hover->secondText = selection.GetSecondText();
    PostToControl(WM_VIEW_HOVER, 0, std::move(hover));
}

bool CPageView::HoldsCapture() const
{
    return platform::win::captureWindow() == this;
}

// Called on each move over the page, it settles which of three states the view is in: dragging a
// selection, dragging a border, or plain hover. Both drags hold the mouse capture with
// m_hoverOwner false. Plain hover sets m_hoverOwner and holds no capture.
void CPageView::StartDragSelect()
{
    if (m_selection->GetState() == ISelection::Dragging) {
        m_hoverOwner = false;
        // The flag keeps later moves of the same drag from setting the timer again.
        if (!m_selectionTimer)
            m_selectionTimer = setTimer(SelectionTimer, TimerPeriod);
        platform::win::setCapture(this);
        return;
    }
    if (m_selection->GetBorderState() == ISelection::DraggingBorder) {
        platform::win::MouseHook::setQuiet(true);
        m_hoverOwner = false;
        platform::win::setCapture(this);
        return;
    }
    // After a finished drag the capture and perhaps the timer are still held, and this gives them
    // back before plain hover takes over.
    if (m_hoverOwner || HoldsCapture())
        StopDragSelect();
    m_hoverOwner = true;
}

// A hover owner has neither timer nor capture, because StartDragSelect clears m_hoverOwner before
// it takes either. So only the other branch has them to release.
void CPageView::StopDragSelect()
{
    if (m_hoverOwner) {
        m_hoverOwner = false;
    } else {
        stopTimer(SelectionTimer);
        m_selectionTimer = false;
        if (HoldsCapture())
            platform::win::releaseCapture();
    }
    // Runs on both paths, since a border drag may have made the hook quiet.
    platform::win::MouseHook::setQuiet(false);
}

void CPageView::EndDragSelect()
{
    // The selection hears of the leave even when the view owns neither hover nor capture.
    m_selection->MouseLeave();
    if (!m_hoverOwner && !HoldsCapture())
        return;
    StopDragSelect();
    // UpdateCursor reads x == -1 as no pointer over the view. OnMouseMove stored the real point
    // earlier in the same call, so this has to come after it.
    m_lastPoint = { -1, -1 };
}

void CPageView::OnLButtonDown(unsigned flags, int x, int y)
{
    // Brings the selection to the pressed point first, because ButtonDown and the tests below work
    // on what lies there. NoFlags keeps this from being notified as a move.
    OnMouseMove(NoFlags, x, y);
    ILayoutPage* page = m_host.GetLayoutPage();
    if (!page)
        return;
    const PageUse use(*page);
    ISelection& selection = *m_selection;
    selection.ButtonDown();
    NotifyMouse(WM_VIEW_MOUSEDOWN, flags | MK_LBUTTON, x, y);
    if (selection.GetBorderState() == ISelection::DraggingBorder) {
        StartDragSelect();
        invalidate(selection.GetBorderRect());
        return;
    }
    // The zero lParam reaches OnCommand as code 0, a click. For a form field OnCommand posts the
    // view request itself, so none is posted here.
    if (const int command = selection.GetCommandId(); command != 0) {
        OnCommand(static_cast<platform::win::WPARAM>(command), 0);
        return;
    }
    PostViewRequest(0, true, selection.GetUrl(), selection.GetTarget());
}

void CPageView::OnLButtonUp(unsigned flags, int x, int y)
{
    ILayoutPage* page = m_host.GetLayoutPage();
    if (!page)
        return;
    const PageUse use(*page);
    ISelection& selection = *m_selection;
    // The drag state and the border's place are read before ButtonUp, which may reset them.
    const bool borderDragged = selection.GetBorderState() == ISelection::DraggingBorder;
    const Rect border = selection.GetBorderRect();
    selection.ButtonUp();
    if (borderDragged) {
        invalidate(border);
        page->MarkForRelayout();
    }
    // Once ButtonUp has ended a drag, this move gives back the capture and the timer, through
    // StartDragSelect over the page or EndDragSelect outside it.
    OnMouseMove(NoFlags, x, y);
    NotifyMouse(WM_VIEW_MOUSEUP, flags | MK_LBUTTON, x, y);
    // An image input ran its command when the button went down: one click submits once.
    if (borderDragged || selection.GetCommandId() != 0)
        return;
    if (!selection.GetLinkUrl().empty())
        PostViewRequest(0, false, selection.GetUrl(), selection.GetTarget());
}

// The hover is not refreshed here as it is for the left button, so the URL and target are those
// the selection held after the last move.
void CPageView::OnRButtonDown(unsigned flags, int x, int y)
{
    NotifyMouse(WM_VIEW_MOUSEDOWN, flags | MK_RBUTTON, x, y);
    // wParam 2: the control opens its context menu.
    PostViewRequest(2, true, m_selection->GetUrl(), m_selection->GetTarget());
}

void CPageView::OnRButtonUp(unsigned flags, int x, int y)
{
    NotifyMouse(WM_VIEW_MOUSEUP, flags | MK_RBUTTON, x, y);
}

void CPageView::OnMButtonDown(unsigned flags, int x, int y)
{
    NotifyMouse(WM_VIEW_MOUSEDOWN, flags | MK_MBUTTON, x, y);
}

void CPageView::OnMButtonUp(unsigned flags, int x, int y)
{
    NotifyMouse(WM_VIEW_MOUSEUP, flags | MK_MBUTTON, x, y);
}

// Packs the modifier keys into one number, Shift 1, Control 2 and Alt 4, and posts a record for
// each button bit in the flags. A left press with Shift and Alt held posts button 1 with shift 5.
void CPageView::NotifyMouse(unsigned message, unsigned flags, int x, int y)
{
    m_notifiedPoint = { x, y };
    int shift = (platform::win::modifierKeysDown() & platform::base::ALT_MASK) ? 4 : 0;
    if (flags & MK_SHIFT)
        shift |= 1;
    if (flags & MK_CONTROL)
        shift |= 2;
    const auto post = [&](unsigned what, platform::win::WPARAM button) {
        auto info = std::make_unique<MouseInfo>();
        info->x = x;
        info->y = y;
        info->shift = shift;
        PostToControl(what, button, std::move(info));
    };
    bool posted = false;
    // Two buttons held during a move give two posts, one with button 1 and one with button 2. Each
    // post makes a record of its own because the record is moved away.
    for (const auto& [bit, button] : { std::pair { MK_LBUTTON, 1u }, std::pair { MK_RBUTTON, 2u },
             std::pair { MK_MBUTTON, 4u } }) {
        if (flags & bit) {
            post(message, button);
            posted = true;
        }
    }
    // Only moves get here: the handlers for presses and releases add their own button bit to the
    // flags.
    if (!posted)
        post(WM_VIEW_MOUSEMOVE, 0);
}

bool CPageView::OnSetCursor()
{
    if (!m_host.GetLayoutPage())
        return false;
    UpdateCursor();
    return true;
}

// The first choice that applies wins: the control's own cursor, a border's sizing cursor, a link's
// cursor, then the loading cursor or the arrow. Without hover or capture the cursor is left alone.
void CPageView::UpdateCursor()
{
    if (!m_hoverOwner && !HoldsCapture())
        return;
    // A handle that yields no cursor falls through to the view's own choice.
    if (const platform::com::OLE_HANDLE handle = m_host.GetControlCursor(); handle != 0) {
        if (const QCursor* cursor = platform::com::cursorFromHandle(handle)) {
            setCursor(*cursor);
            return;
        }
    }
    const ISelection& selection = *m_selection;
    if (selection.GetBorderState() != ISelection::NoBorder) {
        setCursor(platform::win::standardCursor(
            selection.GetBorderOrientation() == ISelection::BetweenRows
                ? platform::win::StandardCursor::SizeNS
                : platform::win::StandardCursor::SizeWE));
        return;
    }
    const bool loading = m_host.IsControlPageLoading() || m_host.IsControlBusy();
    const bool dragging = selection.GetState() == ISelection::Dragging;
    const bool overLink = !selection.GetLinkUrl().empty();
    // While a selection is dragged, passing over a link does not bring up the link cursor.
    if (overLink && !dragging) {
        setCursor(*platform::win::resourceCursor(loading ? LinkLoadingCursor : LinkCursor));
        return;
    }
    // Away from a link the hook's reports leave the cursor to the window under the pointer.
    if (!dragging
        && (m_lastFlags == HookOutside || m_lastFlags == HookOverChild || m_lastPoint.x == -1))
        return;
    if (loading)
        setCursor(*platform::win::resourceCursor(LoadingCursor));
    else
        setCursor(platform::win::standardCursor(platform::win::StandardCursor::Arrow));
}

// Serves two timers. The selection timer replays the last point with HookOutside, which leads
// OnMouseMove to its autoscroll branch. The point has not changed, so no move is notified.
void CPageView::OnTimer(unsigned id)
{
    if (id == AnimationTimer) {
        if (ILayoutPage* page = m_host.GetLayoutPage()) {
            const PageUse use(*page);
            page->StepAnimations();
        }
        return;
    }
    if (id != SelectionTimer)
        return;
    // Autoscrolling goes on while the mouse stands still outside the page.
    if (m_selection->GetState() == ISelection::Dragging
        && !Contains(m_pageRect, m_lastPoint.x, m_lastPoint.y))
        OnMouseMove(HookOutside, m_lastPoint.x, m_lastPoint.y);
}

// May be called repeatedly: a running timer is kept, and a page without animations starts none.
void CPageView::StartAnimationTimer()
{
    if (m_animationTimer)
        return;
    ILayoutPage* page = m_host.GetLayoutPage();
    if (!page || !page->HasAnimations())
        return;
    m_animationTimer = setTimer(AnimationTimer, TimerPeriod);
}

void CPageView::StopAnimationTimer()
{
    stopTimer(AnimationTimer);
    // Without this reset StartAnimationTimer would take the timer as still running and never set
    // it again.
    m_animationTimer = false;
}

} // namespace marvik
