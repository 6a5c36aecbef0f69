// The layout passes of a page and where its view scrolls after them.
#include "control/load/page/CPageLayoutDriver.h"

#include "control/document/CAnchorElement.h"
#include "control/load/host/CPageHost.h"
#include "control/load/host/PageMessages.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFlowLayout.h"
#include "control/render/CPageView.h"
#include "control/render/PageUse.h"
#include "control/url/StringHelpers.h"
#include "platform/win/Dc.h"
#include "platform/win/PrivateEvent.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <string_view>

namespace marvik {

// The host's default layout lives beside the driver, so that the host's interface, which the
// sources and load jobs include, does not reach up into the page's layout code.
std::unique_ptr<CPageLayout> CPageHost::CreatePageLayout(CHtmlPage& page)
{
    return std::make_unique<CPageLayoutDriver>(page);
}

using platform::base::Rect;

namespace {

bool IsOneOf(const std::string& name, const std::array<std::string_view, 3>& names)
{
    return std::any_of(names.begin(), names.end(),
        [&name](std::string_view reserved) { return EqualsNoCase(name, reserved); });
}

} // namespace

CPageLayoutDriver::CPageLayoutDriver(CHtmlPage& page)
    : m_page(page)
{
}

CPageView* CPageLayoutDriver::View() const
{
    CPageFrame* frame = m_page.GetFrame();
    return frame ? frame->GetView() : nullptr;
}

CPageSettings CPageLayoutDriver::Settings() const
{
    CPageHost* owner = m_page.GetOwner();
    return owner ? owner->GetPageSettings() : CPageSettings {};
}

Rect CPageLayoutDriver::InView(const Rect& rect) const
{
    CPageView* view = View();
    if (!view)
        return {};
    Rect moved = rect;
    const platform::win::Point scroll = m_page.GetScrollPosition();
    moved.offset(-scroll.x, -scroll.y);
    return moved.intersected(view->GetPageRect());
}

void CPageLayoutDriver::ClearLayoutState()
{
    m_previousCount = 0;
    // The document read again has new elements, each without its player yet.
    m_triedPlayers.clear();
    m_page.ResetVisibleItems();
    m_page.SetScrollPosition({ 0, m_page.GetScrollPosition().y });
}

// Passes ------------------------------------------------------------------------------------------

void CPageLayoutDriver::UpdateIfDirty()
{
    const PageUse use(m_page);
    if (m_page.IsLayoutDirty())
        Relayout();
    if (m_page.IsRepaintAll()) {
        if (CPageView* view = View())
            view->invalidate();
        m_page.SetRepaintAll(false);
    }
    for (CPageFrame* frame : m_page.GetFramePages()) {
        if (CHtmlPage* page = frame->GetPage())
            page->GetLayout().UpdateIfDirty();
    }
}

void CPageLayoutDriver::Relayout()
{
    const PageUse use(m_page);
    // No pass lays such a page out, so none would ever finish it: it is finished once its load
    // has ended.
    if (Settings().LayoutControl == 0) {
        m_page.RequestFramesAndObjects();
        return;
    }
    m_page.RefreshFontCache();
    UpdateObjects();
    m_page.SetLayoutDirty(false);
    if (CPageView* view = View()) {
        // A second pass only when the first made a scroll bar come or go.
        if (RunPass(*view))
            RunPass(*view);
    }
    PostProgress();
    ScrollToPendingAnchor();
}

bool CPageLayoutDriver::RunPass(CPageView& view)
{
    CPageFrame& frame = *m_page.GetFrame();
    view.RecalcLayoutSize();
    Rect changed;
    {
        const std::unique_ptr<platform::win::Dc> dc = frame.CreateMeasuringDc();
        if (!dc)
            return false;
        CFlowLayout layout;
        layout.Begin(frame, *dc);
        changed = layout.Layout();
        // The page is laid out for the view's size and the elements the pass saw: a poll asks
        // again only when either changes.
        m_previousCount = std::max(m_previousCount, layout.GetLastIndex() + 1);
    }
    ++m_passes;
    const Rect client = view.clientRect();
    m_clientSize = { client.width(), client.height() };
    RestoreScrollPosition();
    const Rect before = view.GetPageRect();
    view.RecalcLayoutSize();
    view.UpdateScrollInfo();
    const Rect after = view.GetPageRect();
    if (m_page.IsRepaintAll()) {
        view.invalidate();
        m_page.SetRepaintAll(false);
    } else if (const Rect shown = InView(changed); !shown.isEmpty()) {
        view.invalidate(shown);
    }
    view.GetSelection().AfterLayout();
    if (m_page.IsFrameset()) {
        m_page.LoadFramesAndObjects();
        // Frames attached just now missed the placement above: without it their views would stay
        // empty until a later pass.
        view.PlaceWindows(m_page, m_page.GetScrollPosition());
    } else if (m_page.IsAnimated()) {
        BuildAnimatedItems();
    }
    return before != after;
}

int CPageLayoutDriver::ProgressPercent(std::uint64_t received, std::int64_t contentLength)
{
    if (contentLength <= 0 || received == 0)
        return -1;
    // 64 bits: a body of more than 42 MB would overflow 32; a body longer than announced stops
    // at 100.
    const std::uint64_t percent = received * 100 / static_cast<std::uint64_t>(contentLength);
    return static_cast<int>(std::min<std::uint64_t>(percent, 100));
}

void CPageLayoutDriver::PostProgress()
{
    const bool done = m_page.IsLaidOutCompletely() && m_page.GetFramesLoading() == 0
        && m_page.GetPendingObjects() == 0
        && (!m_page.GetDocument().HasObjects() || m_page.IsDocumentComplete());
    const int percent
        = done ? 0 : ProgressPercent(m_page.GetBytesLoaded(), m_page.GetContentLength());
    m_page.PostToControl(std::make_unique<platform::win::PrivateEvent>(WM_PAGE_PROGRESS,
        static_cast<platform::win::WPARAM>(percent),
        static_cast<platform::win::LPARAM>(m_page.GetHandle())));
}

bool CPageLayoutDriver::NeedsRelayout()
{
    if (CPageView* view = View()) {
        const Rect client = view->clientRect();
        const platform::win::Size size { client.width(), client.height() };
        if (size != m_clientSize) {
            m_clientSize = size;
            m_page.SetLayoutDirty(true);
        }
    }
    const int count = m_page.GetDocument().GetLastIndex() + 1;
    const int previous = std::exchange(m_previousCount, count);
    if (count == previous)
        return m_page.IsLayoutDirty();
    // What arrived lies below what the last paint reached, two view heights beyond the scroll
    // position, and the view showed only older elements: the visible part cannot change.
    const int lastSeen = m_page.GetLastElementSeen();
    const int viewHeight = m_page.m_viewSize.cy;
    if (m_page.GetLargestPaintedBottom() >= m_page.GetScrollPosition().y + 2 * viewHeight
        && lastSeen > 0 && lastSeen < previous)
        return m_page.IsLayoutDirty();
    m_page.SetLayoutDirty(true);
    return true;
}

// Scrolling ---------------------------------------------------------------------------------------

void CPageLayoutDriver::RestoreScrollPosition()
{
    const CHtmlPage::VisibleItem first = m_page.GetFirstVisibleItem();
    platform::win::Point scroll = m_page.GetScrollPosition();
    const CDisplayList* list = m_page.GetDisplayList();
    if (first.element < 0 || !list) {
        scroll.y = 0;
        m_page.SetScrollPosition(scroll);
        return;
    }
    // The item of the element that holds the remembered text offset: the last that starts at or
    // before it, so that a reader in the middle of a long element keeps the line.
    const CDisplayItem* found = nullptr;
    for (int i = 0; i < list->GetCount(); ++i) {
        const CDisplayItem* item = list->GetAt(i);
        if (item->element == first.element && item->textStart <= first.textOffset)
            found = item;
    }
    if (!found)
        return;
    scroll.y = std::clamp(found->rect.top - first.top, 0, std::max(0, m_page.GetVScrollMax()));
    m_page.SetScrollPosition(scroll);
}

void CPageLayoutDriver::ScrollToPendingAnchor()
{
    const std::string fragment = m_page.GetPendingFragment();
    if (!fragment.empty() && ScrollToAnchor(fragment))
        m_page.SetPendingFragment({});
}

bool CPageLayoutDriver::ScrollToAnchor(const std::string& name)
{
    if (name.empty())
        return false;
    int anchor = -1;
    {
        const CDocumentStore& document = m_page.GetDocument();
        std::lock_guard guard(document.GetLock());
        const int last = document.GetLastIndex();
        for (int i = 0; i <= last && anchor < 0; ++i) {
            const auto* element = dynamic_cast<const CAnchorElement*>(document.GetAt(i));
            if (!element || element->name.empty())
                continue;
            std::string_view own = element->name;
            if (own.front() == '#')
                own.remove_prefix(1);
            if (EqualsNoCase(own, name))
                anchor = i;
        }
    }
    const CDisplayList* list = m_page.GetDisplayList();
    CPageView* view = View();
    auto scrollTo = [this, view](int y) {
        if (!view) {
            m_page.SetScrollPosition({ 0, std::clamp(y, 0, std::max(0, m_page.GetVScrollMax())) });
            return;
        }
        view->ScrollHorz(CPageView::ThumbPosition, 0);
        view->ScrollVert(CPageView::ThumbPosition, std::max(0, y));
    };
    if (anchor < 0) {
        if (IsOneOf(name, { "TopOfPage", "PageTop", "Top" })) {
            scrollTo(0);
            return true;
        }
        if (IsOneOf(name, { "BottomOfPage", "PageBottom", "Bottom" })) {
            const int bottom = list ? list->GetBoundingRect().bottom : 0;
            scrollTo(bottom - m_page.m_viewSize.cy);
            return true;
        }
        return false;
    }
    for (int i = 0; list && i < list->GetCount(); ++i) {
        const CDisplayItem* item = list->GetAt(i);
        if (item->element >= anchor) {
            scrollTo(item->rect.top);
            return true;
        }
    }
    return false;
}

} // namespace marvik
