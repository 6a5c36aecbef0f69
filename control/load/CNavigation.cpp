/*
 * Turns a URL text into a page and keeps track of which page is current, pending and focused.
 * Navigate and ParseAndNavigate build the CUrl, NavigateToTarget lets the container cancel or
 * rewrite it and settles cache use, and OpenUrl gets the page from the manager and shows it, keeps
 * it pending or leaves it unshown. The shown URL can run ahead of the current page and its title
 * while another page is pending.
 */
#include "control/load/CNavigation.h"

#include "control/load/CHtmlPage.h"
#include "control/load/CPageManager.h"
#include "control/load/CVisitedUrls.h"
#include "control/load/InternalUrl.h"
#include "control/load/NavFlags.h"
#include "control/load/UrlShortcut.h"
#include "control/load/url/CUrl.h"

namespace marvik {

namespace {

// Moves one held reference from the page in slot to page.
void Hold(CHtmlPage*& slot, CHtmlPage* page)
{
    // The new reference is taken before the old one goes, so putting the same page in its slot
    // again cannot drop its last reference.
    if (page)
        page->AddRef();
    CHtmlPage* old = slot;
    slot = page;
    if (old)
        old->ReleaseOnWindowThread();
}

// The order decides when several bits are set: post wins over head, and head over a form submit,
// which otherwise becomes a get that bypasses the cache.
int MethodOf(unsigned flags)
{
    if (flags & NavPost)
        return CUrl::MethodPost;
    if (flags & NavHead)
        return CUrl::MethodHead;
    if (flags & NavFormSubmit)
        return CUrl::MethodGetNoCache;
    return CUrl::MethodGet;
}

} // namespace

CNavigation::CNavigation(CPageHost& host, CPageManager& manager)
    : m_host(host)
    , m_manager(manager)
{
}

CNavigation::~CNavigation()
{
    Hold(m_focus, nullptr);
    Hold(m_pending, nullptr);
    Hold(m_current, nullptr);
}

int CNavigation::Navigate(const std::string& url, unsigned flags, ObjectHandle handle,
    const std::string& targetName, const std::string& textToPost, const std::string& extraHeaders)
{
    if (url.empty())
        return 2;
    std::string postText;
    // The leading "?" is taken off again before the container sees the text: "a=1" travels as
    // "?a=1" and is reported as "a=1".
    if (flags & NavPost)
        postText = "?" + textToPost;
    else if (flags & NavCreateFromText)
        postText = textToPost;
    CHtmlPage* page = ParseAndNavigate(
        url, flags | NavContainerAction, handle, targetName, postText, extraHeaders);
    return page ? 0 : 1;
}

CHtmlPage* CNavigation::ParseAndNavigate(const std::string& urlText, unsigned flags,
    ObjectHandle handle, const std::string& targetName, const std::string& postText,
    const std::string& extraHeaders)
{
    if (urlText.empty())
        return nullptr;
    const std::string shortcut = ReadUrlShortcut(urlText);
    const bool inlineText = flags & NavCreateFromText;
    CUrl url;
    url.port = 80;
    url.SetRequestData(
        shortcut.empty() ? urlText : shortcut, inlineText ? "" : postText, MethodOf(flags));
    // Inline text goes into the query only after parsing, so SetRequestData never sees it as post
    // data.
    if (inlineText) {
        url.query = postText;
        url.flags |= CUrl::FlagInlineText;
    }
    if (flags & NavFormSubmit)
        url.flags |= CUrl::FlagFormSubmit;
    // Only a text that was no shortcut is resolved against the page behind the handle; a
    // shortcut's target is used as it stands.
    if (shortcut.empty()) {
        if (auto* base = static_cast<CHtmlPage*>(m_manager.GetPageByHandle(handle, false)))
            url.Resolve(base->GetUrl());
    }
    return NavigateToTarget(std::move(url), flags, handle, targetName, extraHeaders);
}

bool CNavigation::NotifyBeforeNavigate(NavigateRequest& request)
{
    // The container works on a copy, so a cancelled request leaves the caller's texts as they
    // were.
    NavigateRequest copy = request;
    copy.cancel = false;
    m_host.FireBeforeNavigate(copy);
    if (copy.cancel)
        return false;
    // Flags and handle are put back from the request: the container may change the texts but not
    // these.
    copy.flags = request.flags;
    copy.handle = request.handle;
    request = std::move(copy);
    return true;
}

CHtmlPage* CNavigation::NavigateToTarget(CUrl url, unsigned flags, ObjectHandle handle,
    std::string targetName, const std::string& extraHeaders)
{
    if (url.IsEmpty())
        return nullptr;
    CHtmlPage* cached = m_manager.FindPage(url);
    // The method bits are set anew from the URL, which overrides what the caller passed.
    flags &= ~(NavPost | NavHead);
    if (url.method == CUrl::MethodPost)
        flags |= NavPost;
    else if (url.method == CUrl::MethodHead)
        flags |= NavHead;
    if (cached)
        flags |= NavPresentInCache;
    if (url.flags & CUrl::FlagFormSubmit)
        flags |= NavFormSubmit;
    url.extra = extraHeaders;

    NavigateRequest request;
    const bool post = url.method == CUrl::MethodPost;
    request.url = url.GetUrlString(false, !post, true);
    if (post && !url.query.empty())
        request.postText = url.query.substr(1);
    request.targetName = targetName;
    request.extraHeaders = extraHeaders;
    // The internal bit stays with the road: the container never sees it.
    request.flags = flags & ~NavTargetAsIs;
    request.handle = handle;
    const NavigateRequest asked = request;
    const bool allowed = NotifyBeforeNavigate(request);
    // A cancelled navigation still yields the page if it is already held for this URL, else null.
    // A frameset load goes on despite the cancel, with its URL unchanged.
    if (!allowed && !(flags & NavFrameSetLoad))
        return m_manager.FindPage(url);
    if (allowed) {
        const bool changed = request.url != asked.url || request.extraHeaders != asked.extraHeaders
            || (post && request.postText != asked.postText);
        // The URL is parsed again only if the container changed something. The method, form and
        // inline flags, inline text and referer are carried over, since the request's texts don't
        // hold them.
        if (changed) {
            CUrl rebuilt;
            rebuilt.port = 80;
            rebuilt.SetRequestData(
                request.url, post ? "?" + request.postText : std::string(), url.method);
            rebuilt.flags |= url.flags & (CUrl::FlagFormSubmit | CUrl::FlagInlineText);
            if (url.flags & CUrl::FlagInlineText)
                rebuilt.query = url.query;
            rebuilt.referer = url.referer;
            rebuilt.extra = request.extraHeaders;
            url = std::move(rebuilt);
        }
        targetName = request.targetName;
    }
    // Looked up again because the container may have changed the URL since the first search.
    cached = m_manager.FindPage(url);
    // Text supplied by the caller must not be answered by a page kept earlier under the same URL.
    if (flags & NavCreateFromText)
        flags |= NavNoReadFromCache;
    // Target frames are not available yet: every navigation opens at top level.
    (void)targetName;
    if (cached && (flags & NavNoReadFromCache)) {
        url.flags |= CUrl::FlagNoCache;
        m_manager.DismissPage(*cached);
    }
    CHtmlPage* page = OpenUrl(url, flags);
    return page;
}

CHtmlPage* CNavigation::OpenUrl(CUrl url, unsigned flags)
{
    if (m_current)
        url.Resolve(m_current->GetUrl());
    if (url.scheme == "Quillon" && url.host == "Command")
        return nullptr; // internal commands are not available yet
    CHtmlPage* page = m_manager.LoadPage(url, !(flags & NavDontMakeCurrent));
    if (!page)
        return nullptr;
    // A hidden load becomes neither pending nor shown, whatever the other flags say.
    if (flags & NavHiddenLoad) {
        page->SetDisplayRole(CHtmlPage::RoleHiddenLoad);
        return page;
    }
    // While another page is current, a new page that still needs its status page and is not past
    // StateLoading waits as pending, so the old one stays in view. With no current page it is
    // shown at once.
    if (m_current && page->GetDisplayRole() == CHtmlPage::RoleNew && page->NeedsStatusPage()
        && page->GetState() <= 2) {
        if (!(flags & NavDontMakeCurrent)) {
            SetPendingPage(page);
            m_shownUrl = page->GetUrl().GetUrlString(false, true, true);
            page->SetDisplayRole(CHtmlPage::RolePending);
        }
        return page;
    }
    if (!(flags & NavDontMakeCurrent))
        ShowPage(page);
    return page;
}

CHtmlPage* CNavigation::ShowPage(CHtmlPage* page)
{
    Hold(m_pending, nullptr);
    // Worked out before Hold overwrites m_current; the role and focus changes below depend on it.
    const bool changed = page != m_current;
    if (changed && m_current)
        m_current->SetDisplayRole(CHtmlPage::RoleCached);
    Hold(m_current, page);
    if (!page) {
        m_shownUrl.clear();
        m_title = DefaultTitle;
        return nullptr;
    }
    // Showing the current page again still refreshes the URL, title and visited list, but leaves
    // its role and the focus alone.
    const CUrl url = page->GetUrl();
    m_shownUrl = url.GetUrlString(false, true, true);
    m_title = page->GetTitle();
    if (changed)
        page->SetDisplayRole(CHtmlPage::RoleShown);
    if (!IsInternalUrl(url)) {
        if (CVisitedUrls* visited = m_host.GetVisitedUrls())
            visited->Add(url.GetKey());
    }
    if (changed)
        SetFocusPage(page);
    return m_current;
}

void CNavigation::SetPendingPage(CHtmlPage* page)
{
    CHtmlPage* old = m_pending;
    // The old page is demoted only when a different one replaces it, and before Hold gives up the
    // reference to it. Passing null just drops the reference and leaves the role alone.
    if (old && page && old != page)
        old->SetDisplayRole(CHtmlPage::RoleCached);
    Hold(m_pending, page);
}

void CNavigation::SetFocusPage(CHtmlPage* page)
{
    if (page == m_focus)
        return;
    Hold(m_focus, page);
}

} // namespace marvik
