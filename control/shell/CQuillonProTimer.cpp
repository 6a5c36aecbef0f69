// The control window's 500 ms tick: the switch to a page that waits to be shown, the top page's
// layout of what arrived, the shown page's refresh, the buttons.
#include "control/shell/CQuillonPro.h"

#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/net/CHttpResponse.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/CQuillonProWindow.h"
#include "control/shell/HeldReferences.h"
#include "control/url/CUrl.h"

#include <QApplication>

#include <utility>

namespace marvik {

namespace {

constexpr const char* StatusPageCommand = "Quillon://Command/status";

bool SameUrl(const CHtmlPage& a, const CHtmlPage& b)
{
    return a.GetUrl().GetKey() == b.GetUrl().GetKey();
}

} // namespace

// A tick that comes while one runs (an event handler pumping a nested loop) does nothing; ticks of
// a loop nested in a message handler run.
void CQuillonPro::OnTimer(unsigned id)
{
    if (id != ControlTimerId || m_inTick)
        return;
    HeldControl self(*static_cast<platform::com::IDispatch*>(this));
    m_inTick = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset { m_inTick };

    if (m_navigation->currentPage() && m_pageManager->GetTopPage()) {
        CheckPageSwitch();
        if (CHtmlPage* top = m_pageManager->GetTopPage(); top && m_window) {
            HeldPage hold(top);
            top->GetLayout().UpdateIfDirty();
        }
    }
    if (m_navigation->RefreshTitle())
        UpdateBarTexts();
    if (CHtmlPage* shown = m_navigation->currentPage(); shown && m_window) {
        HeldPage hold(shown);
        shown->CheckMetaRefresh();
    }
    if (m_window) {
        AnimateBusyButtons();
        UpdateButtons();
    }
    ++m_ticksRun;
}

void CQuillonPro::CheckPageSwitch()
{
    m_pageManager->PollLoads();
    CHtmlPage* top = m_navigation->currentPage();
    CHtmlPage* load = m_pageManager->GetTopPage();
    if (!top || !load || load->GetDisplayRole() == CHtmlPage::RoleHiddenLoad)
        return;
    HeldPage holdTop(top);
    HeldPage holdLoad(load);
    CHtmlPage* waiting = m_navigation->pendingPage();

    const bool unshownType = CHttpResponse::IsUnsupportedType(load->GetContentType());
    // A page on display that a reload dismissed shows old content under the URL: the new load
    // waits until it has its own.
    const bool showsLoad = !top->IsStatusPage() && !top->IsReleased() && SameUrl(*top, *load)
        && !top->NeedsStatusPage();
    if (unshownType || showsLoad) {
        // The page on display is watched here: its status is noted, so that once another load
        // takes over, only a change that came after counts (a failed load's status text stays).
        if (showsLoad)
            top->UpdateLoadStatus();
        // A waiting load of a type not shown goes to the status page even when its status matches
        // the page on display's: otherwise it would wait for ever. So does a page on display whose
        // load failed after it was shown (its data cut off), where failures show that page.
        const bool failedOnDisplay
            = load == top && load->GetState() == StateFailed && m_props.StatusDisplay == 1;
        if (load == waiting || load->GetLoadStatus() != top->GetLoadStatus() || failedOnDisplay)
            m_navigation->ShowPage(load);
        return;
    }
    if (!top->IsStatusPage() || waiting || !SameUrl(*top, *load)) {
        // A load that the status page is to stand for (nothing to show yet, or a 401 or 407 whose
        // body still arrives) waits for its end: the status page says how it ended, and offers
        // the login form only then.
        const bool stillWaiting = waiting && waiting->GetState() != StateDone
            && waiting->GetState() != StateFailed
            && (waiting->NeedsStatusPage() || waiting->HasFailed());
        if (!waiting || stillWaiting) {
            if ((waiting ? waiting : top)->UpdateLoadStatus())
                SetStatusText({});
            return;
        }
        // A failed page with StatusDisplay 0 is left to the page-status message, which takes its
        // status text and dismisses it.
        if (waiting->HasFailed() && m_props.StatusDisplay != 1)
            return;
        HeldPage holdWaiting(waiting);
        ReopenRequest(*waiting);
        CHtmlPage* shown = m_navigation->currentPage();
        if (!shown)
            return;
        UpdateBarTexts();
        shown->GetLayout().ScrollToPendingAnchor();
        QWidget* focus = QApplication::focusWidget();
        if (m_window && focus && (focus == m_window || m_window->isAncestorOf(focus)))
            shown->FocusFirstElement();
        return;
    }
    // The status page reports on the current load: built again when that load's status changed.
    if (load->UpdateLoadStatus())
        m_navigation->ParseAndNavigate(StatusPageCommand, 0, 0, {}, {}, {});
}

void CQuillonPro::ReopenRequest(CHtmlPage& page)
{
    // The URL the page is cached under: after a redirect the one it was requested under last
    // would be fetched a second time, as another page.
    CUrl url = page.GetUrl();
    if (url.method == CUrl::MethodHead) {
        // The cache keys no method: the page under the URL holds the head alone, and would
        // answer the GET with nothing to show.
        url.method = CUrl::MethodGet;
        if (m_pageManager->FindPage(url) == &page)
            m_pageManager->DismissPage(page);
    }
    const auto limit = static_cast<std::size_t>(CUrl::GetMaxPostTextInKey());
    if (url.method == CUrl::MethodPost && url.query.size() > limit + 1)
        url.query.resize(limit + 1);
    // A posted page already holds the answer: opening it again would post the text a second time
    // (the cache never answers a POST), and the page would wait once more, for ever.
    if (url.method == CUrl::MethodPost && m_pageManager->FindPage(url) == &page) {
        m_navigation->ShowPage(&page);
        return;
    }
    m_navigation->OpenUrl(std::move(url), 0);
}

} // namespace marvik
