// The members that report or move the view: scroll positions, page and display sizes, and what
// lies at a point or a text offset.
#include "control/shell/CQuillonPro.h"

#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CDisplayList.h"
#include "control/render/CPageView.h"
#include "control/render/CSelection.h"
#include "control/shell/HeldReferences.h"
#include "platform/com/Bstr.h"

namespace marvik {

using namespace platform::com;
using platform::base::Rect;

namespace {

// Follows page to frame to view and returns null as soon as one link is missing, so a null page is
// accepted.
CPageView* viewOf(const CHtmlPage* page)
{
    CPageFrame* frame = page ? page->GetFrame() : nullptr;
    return frame ? frame->GetView() : nullptr;
}

// The offset's place in the page's layout; not found: (-2, -2), not laid out: (-1, -1).
platform::win::Point layoutPoint(CPageManager& manager, LONG handle, LONG offset)
{
    auto* page = dynamic_cast<CHtmlPage*>(manager.GetPageByHandle(handle, false));
    if (!page)
        return { -2, -2 };
    CPageView* view = viewOf(page);
    auto* selection = view ? dynamic_cast<CSelection*>(&view->GetSelection()) : nullptr;
    if (!selection)
        return { -1, -1 };
    // Keeps the page held across both calls below. The returned point is computed before the hold
    // is released.
    HeldPage hold(page);
    // Done before the lookup, which depends on the state the selection has after it.
    selection->Refresh();
    return selection->PointFromTextPos(offset);
}

// What the page's display list covers; empty without one.
Rect laidOutRect(CHtmlPage* page)
{
    const CDisplayList* list = page->GetDisplayList();
    // The empty rectangle makes get_PageWidth and get_PageHeight report 0 for a page without a
    // display list.
    return list ? list->GetBoundingRect() : Rect {};
}

} // namespace

// The test is on the current page, not on the page with the focus: while the current page has no
// view, the result is null whatever FocusView() would return. Members that use this report 0 or do
// nothing in that state.
CPageView* CQuillonPro::ShownFocusView() const
{
    return viewOf(m_navigation->currentPage()) ? FocusView() : nullptr;
}

// Keeps the top left corner of the frame's display rectangle and takes the size from the view's
// page rectangle. A display of (10, 20, 410, 320) with a page rectangle 384 wide and 284 high
// gives (10, 20, 394, 304).
Rect CQuillonPro::DisplayArea()
{
    const Rect display = GetFrame().display;
    const CPageView* view = viewOf(m_navigation->currentPage());
    if (!view)
        return display;
    const Rect page = view->GetPageRect();
    return { display.left, display.top, display.left + page.width(), display.top + page.height() };
}

// The check for a shown view comes first because the page pointer is dereferenced without a test
// of its own.
HRESULT CQuillonPro::get_ScrollPosVertical(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    *pVal = ShownFocusView() ? m_navigation->focusOrCurrentPage()->GetScrollPosition().y : 0;
    return S_OK;
}

// Straight to the view with the whole position; the view keeps it within the page.
HRESULT CQuillonPro::put_ScrollPosVertical(LONG newVal) noexcept
{
    // Without a shown view the new position is dropped, not kept for later, and the put still
    // succeeds.
    if (CPageView* view = ShownFocusView())
        view->ScrollVert(CPageView::ThumbPosition, newVal);
    return S_OK;
}

HRESULT CQuillonPro::get_ScrollPosHorizontal(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    *pVal = ShownFocusView() ? m_navigation->focusOrCurrentPage()->GetScrollPosition().x : 0;
    return S_OK;
}

HRESULT CQuillonPro::put_ScrollPosHorizontal(LONG newVal) noexcept
{
    if (CPageView* view = ShownFocusView())
        view->ScrollHorz(CPageView::ThumbPosition, newVal);
    return S_OK;
}

// The width is that of the laid out content, not of the visible area, which get_DisplayWidth
// reports.
HRESULT CQuillonPro::get_PageWidth(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    *pVal = ShownFocusView() ? laidOutRect(m_navigation->focusOrCurrentPage()).width() : 0;
    return S_OK;
}

HRESULT CQuillonPro::get_PageHeight(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    *pVal = ShownFocusView() ? laidOutRect(m_navigation->focusOrCurrentPage()).height() : 0;
    return S_OK;
}

// Reads the frame directly, since DisplayArea never moves the left and top edges. Only the width
// and height depend on the view.
HRESULT CQuillonPro::get_DisplayLeft(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    *pVal = GetFrame().display.left;
    return S_OK;
}

HRESULT CQuillonPro::get_DisplayTop(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    *pVal = GetFrame().display.top;
    return S_OK;
}

HRESULT CQuillonPro::get_DisplayWidth(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    *pVal = DisplayArea().width();
    return S_OK;
}

HRESULT CQuillonPro::get_DisplayHeight(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    *pVal = DisplayArea().height();
    return S_OK;
}

// The two texts and the number are out-only: whatever the slots held is not the member's.
HRESULT CQuillonPro::GetObjectAtXY(LONG x, LONG y, BSTR* pObjectURL, BSTR* pHyperlinkURL,
    LONG* plReserved1, LONG* pResult) noexcept
{
    // plReserved1 is left out of this test because it is optional: it is written only when given.
    if (!pObjectURL || !pHyperlinkURL || !pResult)
        return E_POINTER;
    CHtmlPage::HitResult hit;
    CHtmlPage* page = m_navigation->currentPage();
    const Rect area = DisplayArea();
    // A point outside the area, or no page at all, leaves hit as it was constructed, and the call
    // still returns S_OK.
    if (page && area.contains(x, y)) {
        HeldPage hold(page);
        const platform::win::Point scroll = page->GetScrollPosition();
        // Turns control coordinates into page coordinates: x = 50 with the area's left edge at 10
        // and a scroll position of 200 tests page position 240.
        page->HitTest(x - area.left + scroll.x, y - area.top + scroll.y, hit);
    }
    // Both strings are built before an out parameter is written. If one fails, the caller's slots
    // stay untouched and the Bstr objects free what was allocated.
    Bstr objectUrl = Bstr::fromCp1252(hit.imageUrl);
    Bstr linkUrl = Bstr::fromCp1252(hit.linkUrl);
    if (!objectUrl.get() || !linkUrl.get())
        return E_OUTOFMEMORY;
    *pObjectURL = objectUrl.detach();
    *pHyperlinkURL = linkUrl.detach();
    if (plReserved1)
        *plReserved1 = hit.value;
    *pResult = hit.flags;
    return S_OK;
}

// The codes of layoutPoint come through unchanged, so -2 means that no such page was found and -1
// that it has no layout to ask.
HRESULT CQuillonPro::GetVerticalPosInLayout(
    LONG hObject, LONG OffsetInPureText, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = layoutPoint(*m_pageManager, hObject, OffsetInPureText).y;
    return S_OK;
}

HRESULT CQuillonPro::GetHorizontalPosInLayout(
    LONG hObject, LONG OffsetInPureText, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = layoutPoint(*m_pageManager, hObject, OffsetInPureText).x;
    return S_OK;
}

} // namespace marvik
