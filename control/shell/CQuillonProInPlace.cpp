// The control window's life: made in place in the container's widget, the first page, and the
// teardown that waits for the workers.
#include "control/shell/CQuillonPro.h"

#include "control/load/host/NavFlags.h"
#include "control/load/jobs/WorkerEnds.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/net/CCookieJar.h"
#include "control/load/net/SocketGlobals.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/CQuillonProWindow.h"
#include "control/shell/ControlProcess.h"
#include "control/shell/chrome/CTitleButtons.h"
#include "control/shell/chrome/CToolTipWnd.h"
#include "platform/base/FileUrl.h"
#include "platform/win/Mailbox.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace marvik {

using namespace platform::com;

HRESULT CQuillonPro::CreateInPlaceWindow(QWidget* parent, const platform::base::Rect& rect) noexcept
{
    if (m_window)
        return E_UNEXPECTED;
    try {
        m_window = new CQuillonProWindow(*this, parent, rect);
        OnCreate();
        if (m_window)
            m_window->setAcceptsDroppedFiles(true);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CQuillonPro::MoveInPlaceWindow(const platform::base::Rect& rect) noexcept
{
    if (!m_window)
        return E_UNEXPECTED;
    m_window->moveWindow(rect);
    // A window not shown yet hears of its new size only once shown; its page is placed now.
    ArrangeBars();
    return S_OK;
}

HRESULT CQuillonPro::DestroyInPlaceWindow() noexcept
{
    if (!m_window)
        return S_FALSE;
    m_window->destroyWindow();
    return S_OK;
}

HRESULT CQuillonPro::GetInPlaceWidget(QWidget** widget) noexcept
{
    if (!widget)
        return E_POINTER;
    *widget = m_window;
    return m_window ? S_OK : S_FALSE;
}

HRESULT CQuillonPro::GetWindowHandle(OLE_HANDLE* handle) noexcept
{
    if (!handle)
        return E_POINTER;
    *handle = m_window ? m_window->handle() : 0;
    return m_window ? S_OK : S_FALSE;
}

std::shared_ptr<platform::win::Mailbox> CQuillonPro::GetMailbox() const
{
    return m_window ? m_window->mailbox() : nullptr;
}

HtmlTableSet CQuillonPro::GetHtmlTables() const
{
    return ControlProcess::Tables();
}

QWidget* CQuillonPro::GetControlWindow() const
{
    return m_window;
}

// The start page goes into the history first, so that going back from the first page the
// container navigates to shows it.
void CQuillonPro::OnCreate()
{
    // Pages made before a window closed hold the flag that closing set; this window's get a new
    // one.
    if (m_closing->load())
        m_closing = std::make_shared<std::atomic<bool>>(false);
    ControlProcess::OpenWindow();
    m_window->setTimer(ControlTimerId, ControlTimerPeriod);

    m_pageManager->SetPagesToCache(m_props.PagesToCache);
    const std::string blank = m_pageManager->GetBlankPageUrl();
    m_pageManager->GetHistory().AppendVisit(blank, std::string(CNavigation::DefaultTitle));
    // A container that navigated before the control was active asked for that page, not for the
    // start page.
    const bool navigated = m_navigation->currentPage() || m_navigation->pendingPage();
    std::string start;
    {
        std::lock_guard hold(m_lock);
        if (navigated)
            m_props.PageURL = m_navigation->GetShownUrl();
        else if (m_props.PageURL.empty())
            m_props.PageURL = blank;
        start = m_props.PageURL;
    }
    m_hasWindow = true;
    m_toolTip = std::make_unique<CToolTipWnd>(*m_window);
    ApplyCookiesDir();
    m_navigation->ParseAndNavigate(start, NavNamesSite, 0, {}, {}, {});
    UpdateButtons();
}

void CQuillonPro::OnWindowSize()
{
    ArrangeBars();
    if (CHtmlPage* page = m_navigation->currentPage())
        page->SetRect(GetViewRect());
}

// The path is taken whole, as the file system's bytes, so the file source opens that same file.
void CQuillonPro::OnDropFiles(const std::string& path)
{
    m_navigation->ParseAndNavigate(platform::base::fileUrlFromPath(path), 0, 0, {}, {}, {});
}

// The mailbox closes before the loads stop, so what a worker posts later is dropped on the
// worker's side with the references it carries; the process's shared state goes last.
void CQuillonPro::OnWindowDestroy()
{
    CQuillonProWindow* window = std::exchange(m_window, nullptr);
    if (!window)
        return;
    window->Detach();
    DetachFontSinks();
    m_buttons.reset();
    m_toolTip.reset();

    window->stopTimer(ControlTimerId);
    m_navigation->SetFocusPage(nullptr);
    m_navigation->ShowPage(nullptr);
    // The mouse hook is the process's, held from the first window to the last (step 6).

    m_cookieJar->Save();
    window->setAcceptsDroppedFiles(false);
    m_closing->store(true);
    window->mailbox()->close();

    WaitForWorkers();
    m_pageManager->RemoveAll();

    ControlProcess::CloseWindow();
    m_hasWindow = false;
}

bool CQuillonPro::HasRunningWorkers() const
{
    return m_pageManager->HasRunningWorker()
        || m_pageManager->GetObjectManager().HasRunningWorker();
}

// Each round ends as soon as any worker of the process ends, so the window goes as soon as its
// loads do. What still runs after the last round is let go of by the poll and frees its page by
// its own last release.
void CQuillonPro::WaitForWorkers()
{
    m_pageManager->CancelAll();
    const std::int64_t rounds = 4 * std::llabs(static_cast<std::int64_t>(GetSocketTimeout())) + 1;
    for (std::int64_t round = 0; round < rounds; ++round) {
        const std::uint64_t seen = WorkerEnds::Count();
        if (!HasRunningWorkers())
            break;
        m_pageManager->CancelAll();
        WorkerEnds::WaitPast(seen, m_closeWaitRound);
    }
    m_pageManager->PollLoads();
}

} // namespace marvik
