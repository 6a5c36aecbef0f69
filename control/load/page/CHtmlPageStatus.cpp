// A page's status as the control shows and hears of it, and its META refresh.
#include "control/load/net/InternalUrl.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/FailureReasonText.h"

#include "control/load/host/NavFlags.h"
#include "control/load/host/PageMessages.h"
#include "control/url/StringHelpers.h"
#include "platform/win/Clock.h"
#include "platform/win/PrivateEvent.h"

namespace marvik {
std::string CHtmlPage::GetStatusText() const
{
    const int status = GetLoadStatus();
    const CUrl base = GetRequestUrl();
    const std::string url = base.GetUrlString(false, true, true);
    switch (status) {
    case ConnectingToHost:
        return "Connecting to " + base.GetSiteString();
    case WaitingForResponse:
        return "Waiting for " + base.GetSiteString();
    case LoadingText:
        return "Loading " + url;
    case LoadingImages:
        return "Loading images for " + url;
    // A reason found here wins over the general wording below, which tells only status 401 apart
    // from other failures.
    case PageLoadFailed:
        // A reason known is said as the status page says it.
        if (std::string reason = FailureReasonText(*this); !reason.empty())
            return reason;
        return (GetHttpStatus() == 401 ? "Login failed for " : "No connection to ") + url;
    case PageLoadCanceled:
        return "Load canceled for " + url;
    case LoadingFrames:
        return "Loading frames for " + url;
    default:
        return IsInternalUrl(base) ? std::string() : url;
    }
}

// Posts a status to the control only when it differs from the last one recorded. The guard is held
// to the end, so reading, recording and posting form one step and two threads cannot post their
// statuses in the wrong order.
void CHtmlPage::PostStatusChange()
{
    if (IsStatusPage() || IsClone())
        return;
    const std::unique_lock guard = LockStatusPost();
    const int status = GetLoadStatus();
    // The exchange runs before the closing test, so a closing page still records its status but
    // posts nothing.
    if (ExchangeLastStatus(status) == status || IsClosing())
        return;
    // The use is added before the event is handed over, so the page outlives the wait in the
    // queue.
    AddRef();
    auto event = std::make_unique<platform::win::PrivateEvent>(
        WM_PAGE_STATUS, static_cast<platform::win::WPARAM>(status));
    event->setReference<CHtmlPage>(this);
    PostToControl(std::move(event));
}

void CHtmlPage::SetBaseUrl(const CUrl& url)
{
    std::lock_guard guard(m_lock);
    m_resolutionBase = url;
}

bool CHtmlPage::IsStatusPage() const
{
    return GetUrl().GetUrlString(false, true, true) == StatusPageUrl;
}

// An unsupported type is enough even when bytes arrived; otherwise nothing may have been loaded,
// and neither an internal page nor an image URL counts.
bool CHtmlPage::NeedsStatusPage() const
{
    if (CHttpResponse::IsUnsupportedType(GetContentType()))
        return true;
    return GetBytesLoaded() == 0 && !IsInternalUrl(GetUrl()) && !GetRequestUrl().IsImageUrl();
}

bool CHtmlPage::IsClosing() const
{
    return m_closing && m_closing->load();
}

void CHtmlPage::StartRefreshTimer()
{
    int seconds;
    {
        std::lock_guard guard(m_lock);
        seconds = m_refreshSeconds;
    }
    // A negative delay sets no time. The LL factor makes the product 64-bit: 3000000 seconds
    // become 3000000000 ms, which would overflow an int.
    if (seconds >= 0)
        m_refreshDue = static_cast<std::int64_t>(platform::win::tickCount()) + seconds * 1000LL;
    ForEachFramePage([](CHtmlPage& frame) { frame.StartRefreshTimer(); });
}

void CHtmlPage::CheckMetaRefresh()
{
    CPageHost* owner = GetOwner();
    // Returning here also skips the frames below this page, since the descent comes later.
    if (!owner || !IsShowable() || IsStatusPage() || owner->HasPendingPage())
        return;
    const bool due = m_refreshDue >= 0
        && static_cast<std::int64_t>(platform::win::tickCount()) >= m_refreshDue;
    // Frames are checked only while this page's own refresh is not due.
    if (!due) {
        ForEachFramePage([](CHtmlPage& frame) { frame.CheckMetaRefresh(); });
        return;
    }
    // Copied under the lock, so that the navigation runs without holding it.
    std::string target;
    {
        std::lock_guard guard(m_lock);
        target = m_refreshUrl;
    }
    // A refresh without a URL loads the page's own address again.
    if (target.empty())
        target = GetUrl().GetUrlString(false, true, true);
    unsigned flags = NavMetaRefresh | NavNoReadFromCache | NavTargetAsIs;
    if (m_framePage)
        flags |= NavDontMakeCurrent | NavInFrameContext;
    // Cleared first: the navigation may show another page, and this one may go.
    m_refreshDue = -1;
    owner->ParseAndNavigate(target, flags, GetHandle(), {}, {}, {}, NavOrigin::Content(this));
}

} // namespace marvik
