/*
 * Turns a URL text, a link or a form submission into a page and decides where it appears.
 * ParseAndNavigate and FollowViewRequest both feed NavigateToTarget, which asks the container,
 * looks at the cache and takes one of three ends: a frameset's load into a view, a navigation of
 * one frame through its parent page, or OpenUrl for the top level. OpenUrl leaves the page in
 * m_pending or passes it to ShowPage, which replaces m_current and moves the focus page along.
 * Those three slots change through Hold alone, which keeps their reference counts paired.
 */
#include "control/load/navigation/CNavigation.h"

#include "control/load/host/CPageLayout.h"
#include "control/load/host/NavFlags.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CInternalCommands.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/net/CHttpResponse.h"
#include "control/load/net/CreateUrlSource.h"
#include "control/load/net/InternalUrl.h"
#include "control/load/net/LocalTargets.h"
#include "control/load/net/UrlShortcut.h"
#include "control/load/page/CHistoryList.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/load/page/CVisitedUrls.h"
#include "control/render/CPageView.h"
#include "control/render/ViewRecords.h"
#include "control/url/CUrl.h"

#include <QApplication>
#include <QWidget>

#include <memory>
#include <vector>

namespace marvik {

namespace {

// Moves one held reference from the page in slot to page.
void Hold(CHtmlPage*& slot, CHtmlPage* page)
{
    // The new reference is taken before the old one is dropped, so a slot that is given the page
    // it already holds never lets the count reach zero in between.
    if (page)
        page->AddRef();
    // The slot gets its new value before the release, so whatever the release sets off no longer
    // finds the old page there.
    CHtmlPage* old = slot;
    slot = page;
    if (old)
        old->ReleaseOnWindowThread();
}

// A counted reference the road holds across the events it fires.
class PageRef {
public:
    explicit PageRef(CHtmlPage* page = nullptr) { Hold(m_page, page); }
    ~PageRef() { Hold(m_page, nullptr); }
    PageRef(const PageRef&) = delete;
    PageRef& operator=(const PageRef&) = delete;
    void Reset(CHtmlPage* page) { Hold(m_page, page); }
    CHtmlPage* Get() const { return m_page; }
    // The page, or null when this reference is the last one left (its release frees it).
    CHtmlPage* Survivor() const { return m_page && m_page->GetRefCount() > 1 ? m_page : nullptr; }

private:
    // Must start as null: the constructor's Hold reads it as the old page and would release it.
    CHtmlPage* m_page = nullptr;
};

// When several bits are set, the first test wins: NavPost | NavFormSubmit gives MethodPost, and
// only a form without NavPost or NavHead gets MethodGetNoCache.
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

bool IsCommandUrl(const CUrl& url)
{
    return url.scheme == "Quillon" && url.host == "Command";
}

// The text form that history removal, visited URLs and the shown URL share here; they match each
// other only while they are built with the same arguments.
std::string FullText(const CUrl& url)
{
    return url.GetUrlString(false, true, true);
}

constexpr std::string_view StatusCommand = "Quillon://Command/status";

} // namespace

// The commands object receives *this during construction. It is declared last in the class, so the
// other fields are already initialised by then.
CNavigation::CNavigation(CPageHost& host, CPageManager& manager)
    : m_host(host)
    , m_manager(manager)
    , m_commands(std::make_unique<CInternalCommands>(host, manager, *this))
{
}

// The slots are emptied in the body, while m_commands and the other members still exist.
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
    // The "?" makes the post text look like a query, the form in which the URL carries it: "a=1"
    // travels as "?a=1", and NavigateToTarget cuts the first character off again for the
    // container.
    if (flags & NavPost)
        postText = "?" + textToPost;
    else if (flags & NavCreateFromText)
        postText = textToPost;
    // NavNamesSite marks this as a request that may move the credentials' site; navigations that
    // lack the bit leave that site alone.
    CHtmlPage* page = ParseAndNavigate(
        url, flags | NavContainerAction | NavNamesSite, handle, targetName, postText, extraHeaders);
    return page ? 0 : 1;
}

CHtmlPage* CNavigation::ParseAndNavigate(const std::string& urlText, unsigned flags,
    ObjectHandle handle, const std::string& targetName, const std::string& postText,
    const std::string& extraHeaders, const NavOrigin& origin)
{
    if (urlText.empty())
        return nullptr;
    const std::string shortcut = ReadUrlShortcut(urlText);
    const bool inlineText = flags & NavCreateFromText;
    CUrl url;
    url.port = 80;
    // Inline text is kept out of the request data and put into the query unparsed just below.
    url.SetRequestData(
        shortcut.empty() ? urlText : shortcut, inlineText ? "" : postText, MethodOf(flags));
    if (inlineText) {
        url.query = postText;
        url.flags |= CUrl::FlagInlineText;
    }
    if (flags & NavFormSubmit)
        url.flags |= CUrl::FlagFormSubmit;
    // A URL read from a shortcut file is taken as it stands; only text the caller gave is relative
    // to the handle's page.
    if (shortcut.empty()) {
        if (auto* base = dynamic_cast<CHtmlPage*>(m_manager.GetPageByHandle(handle, false)))
            url.Resolve(base->GetResolutionBase());
    }
    return NavigateToTarget(std::move(url), flags, handle, targetName, extraHeaders, origin);
}

CHtmlPage* CNavigation::FollowViewRequest(const ViewRequest& request)
{
    auto* page = dynamic_cast<CHtmlPage*>(request.GetPage());
    if (!page)
        return nullptr;
    // NavUserHyperlink is what lets a clicked link pass the MayLoadUnasked check, although its
    // origin is content.
    const unsigned flags = NavUserHyperlink | (page->IsFramePage() ? NavInFrameContext : 0u);
    return NavigateToTarget(
        request.url, flags, page->GetHandle(), request.target, {}, NavOrigin::Content(page));
}

bool CNavigation::NotifyBeforeNavigate(NavigateRequest& request)
{
    // The event works on a copy, so after a cancel the caller's request is unchanged. Of the
    // answer only the four texts are taken over; a changed handle or flags value is dropped.
    NavigateRequest answer = request;
    answer.cancel = false;
    m_host.FireBeforeNavigate(answer);
    if (answer.cancel)
        return false;
    request.url = std::move(answer.url);
    request.targetName = std::move(answer.targetName);
    request.postText = std::move(answer.postText);
    request.extraHeaders = std::move(answer.extraHeaders);
    return true;
}

bool CNavigation::NotifyDoGetImage(std::string& url)
{
    // Same pattern as above: the caller's URL changes only when the container did not cancel.
    std::string answer = url;
    bool cancel = false;
    m_host.FireDoGetImage(answer, cancel);
    if (cancel)
        return false;
    url = std::move(answer);
    return true;
}

CHtmlPage* CNavigation::FindFramePageByHandle(ObjectHandle handle) const
{
    CHtmlPage* top = m_manager.GetTopPage();
    return top ? top->FindFrameByHandle(handle) : nullptr;
}

// Runs in a fixed order: check the origin, describe the request in flags, ask the container, look
// the cache up afresh, then choose the target and load. Pointers found before the event must not
// be used after it without a new check.
CHtmlPage* CNavigation::NavigateToTarget(CUrl url, unsigned flags, ObjectHandle handle,
    std::string targetName, const std::string& extraHeaders, const NavOrigin& origin)
{
    if (url.IsEmpty())
        return nullptr;
    // Content reaches local files and the control's own pages only by the user's click.
    if (origin.content && !(flags & NavUserHyperlink)
        && !MayLoadUnasked(origin.page ? origin.page->GetUrl() : CUrl(), url))
        return nullptr;
    PageRef cached(m_manager.FindPage(url));
    // The method bits are derived again from the URL, so a caller's NavPost with a GET URL is
    // cleared and the container sees what will really be sent.
    flags &= ~unsigned(NavPost | NavHead);
    const bool post = url.method == CUrl::MethodPost;
    if (post)
        flags |= NavPost;
    else if (url.method == CUrl::MethodHead)
        flags |= NavHead;
    if (cached.Get())
        flags |= NavPresentInCache;
    if (url.flags & CUrl::FlagFormSubmit)
        flags |= NavFormSubmit;
    url.extra = extraHeaders;

    CHtmlPage* context = nullptr;
    if (flags & NavInFrameContext) {
        context = FindFramePageByHandle(handle);
        // A handle that matches no frame turns this into a top-level navigation: without a context
        // no target frame is looked for.
        if (!context)
            flags &= ~unsigned(NavInFrameContext);
    } else {
        context = dynamic_cast<CHtmlPage*>(m_manager.GetPageByHandle(handle, false));
    }
    PageRef contextRef(context);

    NavigateRequest request;
    request.url = url.GetUrlString(false, !post, true);
    // substr(1) drops the leading "?", so "?a=1" reaches the container as "a=1"; the emptiness
    // test keeps substr from throwing.
    if (post && !url.query.empty())
        request.postText = url.query.substr(1);
    request.targetName = targetName;
    request.extraHeaders = extraHeaders;
    // The internal bits stay with the road: the container never sees them.
    request.flags = flags & ~unsigned(NavTargetAsIs | NavNamesSite);
    request.handle = handle;
    // Kept to tell afterwards whether the container changed anything.
    const NavigateRequest asked = request;
    const bool allowed = NotifyBeforeNavigate(request);
    // A cancelled navigation returns the cached page, if there is one. A frameset's load goes on
    // even so, and LoadPageInto is told of the cancel when the cache has no page.
    if (!allowed && !(flags & NavFrameSetLoad))
        return m_manager.FindPage(url);
    if (allowed) {
        const bool changed = request.url != asked.url || request.extraHeaders != asked.extraHeaders
            || (post && request.postText != asked.postText);
        if (changed) {
            // The URL is built anew only after a change, since parsing starts from a blank one.
            // Flags, inline text and referer are not separate fields of the request, so they must
            // be carried over by hand.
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
        // The credentials go to the last site the container or the user asked for, and nowhere
        // else; a local page or a command leaves that site as it was.
        if (const std::string site = SiteOf(url); (flags & NavNamesSite) && !site.empty())
            m_host.SetAuthenticSite(site);
    }
    // The container may have navigated, dismissed or destroyed pages meanwhile.
    cached.Reset(m_manager.FindPage(url));
    // contextRef still holds the page, so it can be asked whether it was released during the
    // event.
    if (context && context->IsReleased())
        context = nullptr;
    // New inline text must not be answered by an older page cached under the same URL.
    if (flags & NavCreateFromText)
        flags |= NavNoReadFromCache;

    CHtmlPage* hit = cached.Get();
    // A load that has brought no bytes yet is joined, not started again, even when
    // NavNoReadFromCache is set. Frame pages and unsupported types take the full road.
    if (hit && hit->GetState() <= StateLoading && hit->GetBytesLoaded() == 0 && !hit->IsFramePage()
        && !CHttpResponse::IsUnsupportedType(hit->GetContentType())) {
        if (hit != m_pending && !(flags & (NavDontMakeCurrent | NavInFrameContext)))
            SetPendingPage(hit);
        return cached.Survivor();
    }

    CPageFrame* target = context ? ResolveTarget(*context, flags, targetName) : nullptr;
    // The dismissed page stays alive through cached, so hit can still be tested further down.
    if (hit && (flags & NavNoReadFromCache)) {
        url.flags |= CUrl::FlagNoCache;
        DismissForReload(*hit);
    }
    PageRef result;
    // Without a view to load into, result stays empty and the caller gets null.
    if (flags & NavFrameSetLoad) {
        CPageView* view = context && context->GetFrame() ? context->GetFrame()->GetView() : nullptr;
        if (view)
            result.Reset(m_manager.LoadPageInto(*view, url, !allowed && !hit));
    } else if (CHtmlPage* parent = target ? target->GetParentPage() : nullptr) {
        PageRef parentRef(parent);
        result.Reset(parent->NavigateFrame(target->GetFrameIndex(), FullText(url)));
        m_host.SetStatusText(m_current ? m_current->GetStatusText() : std::string());
        // A move through the history must not add an entry of its own. parentRef keeps the parent
        // valid for the check after NavigateFrame.
        if (!(flags & (NavPageBack | NavPageForth)) && !parent->IsReleased())
            m_manager.AddHistoryEntry(*parent);
    } else {
        // No target frame, or a frame without a frameset above it: a top-level navigation.
        result.Reset(OpenUrl(url, flags, origin));
    }
    if (result.Get() && !url.fragment.empty())
        result.Get()->GetLayout().ScrollToAnchor(url.fragment);
    return result.Survivor();
}

CPageFrame* CNavigation::ResolveTarget(
    CHtmlPage& context, unsigned flags, std::string targetName) const
{
    const bool frameContext = flags & NavInFrameContext;
    // Outside a frame context only a frameset with a named target can lead to a frame.
    if (!frameContext && !(context.IsFrameset() && !targetName.empty()))
        return nullptr;
    CPageFrame* own = context.GetFrame();
    // A frame page searches from the frameset that contains it, so that it can name its siblings;
    // a page that is no frame searches from itself.
    CHtmlPage* search = context.IsFramePage() && own ? own->GetParentPage() : &context;
    // A link without a target takes the document's base target, but back and forward moves skip it
    // and stay in their own frame.
    if (frameContext && !(flags & (NavPageBack | NavPageForth)) && targetName.empty())
        targetName = context.GetDocument().GetBaseTarget();
    if (targetName.empty())
        return own;
    // With NavTargetAsIs the reserved names lose their meaning and are looked up like any frame
    // name.
    if (!(flags & NavTargetAsIs)) {
        if (targetName == "_blank" || targetName == "_top")
            return nullptr;
        if (targetName == "_self")
            return own;
        // If top page A holds frameset B and B holds C, "_parent" in C finds B and returns B's
        // frame. In B it finds A, which is no frame page, so null makes it a top-level navigation.
        if (targetName == "_parent") {
            if (search && search->IsFramePage())
                return search->GetFrame();
            return nullptr;
        }
    }
    return search ? search->FindFrameByName(targetName, true) : nullptr;
}

void CNavigation::DismissForReload(CHtmlPage& page)
{
    // The page and its frame pages at every depth, each held until all are dismissed.
    std::vector<CHtmlPage*> pages { &page };
    // Walks by index because push_back lengthens the vector during the loop and may move its
    // storage, which would invalidate iterators.
    for (size_t i = 0; i < pages.size(); ++i) {
        for (CPageFrame* frame : pages[i]->GetFramePages()) {
            if (frame->GetPage())
                pages.push_back(frame->GetPage());
        }
    }
    std::vector<std::unique_ptr<PageRef>> held;
    for (CHtmlPage* each : pages)
        held.push_back(std::make_unique<PageRef>(each));
    const bool objects = m_host.GetReloadIncludesObjects();
    // Objects are handled for every page before the first page is dismissed.
    for (CHtmlPage* each : pages) {
        if (objects)
            m_manager.ReloadObjects(*each);
    }
    for (CHtmlPage* each : pages)
        m_manager.DismissPage(*each);
}

CHtmlPage* CNavigation::RunCommand(const std::string& url, const NavOrigin& origin)
{
    return m_commands->RunCommand(url, origin);
}

// Ends in one of three ways: null with the current page untouched, a page kept pending, or a page
// handed to ShowPage. The result is null as well when nothing but the local reference keeps the
// page alive.
CHtmlPage* CNavigation::OpenUrl(CUrl url, unsigned flags, const NavOrigin& origin)
{
    if (m_current)
        url.Resolve(m_current->GetResolutionBase());
    m_host.RenewFontCacheIfNeeded();
    const bool makeCurrent = !(flags & NavDontMakeCurrent);
    PageRef page;
    if (IsCommandUrl(url)) {
        page.Reset(RunCommand(FullText(url), origin));
        if (!page.Get())
            return nullptr;
        // A command whose own navigation left its page pending (a reload) keeps it so.
        if (page.Get() == m_pending)
            return page.Survivor();
        page.Get()->SetPendingFragment(url.fragment);
    } else if (HasUrlSource(url)) {
        page.Reset(m_manager.LoadPage(url, makeCurrent));
    } else {
        // A scheme nothing here loads (mailto and the like): no page, and the current one stays,
        // rather than a new page that could only fail.
        return nullptr;
    }
    CHtmlPage* loaded = page.Get();
    if (!loaded)
        return nullptr;
    // A hidden load leaves before any display step and is taken out of the history, so the user
    // cannot move back to it.
    if (flags & NavHiddenLoad) {
        loaded->SetDisplayRole(CHtmlPage::RoleHiddenLoad);
        m_manager.GetHistory().RemoveUrl(FullText(loaded->GetUrl()));
        return page.Survivor();
    }
    // A load whose worker has ended, but whose end the window thread has not taken in yet (the
    // job is still with the page), still loads: its last status message, still to come, decides.
    const bool loading = loaded->GetState() <= StateLoading || loaded->GetJob();
    // As the page switch check has it: a load the status page is to stand for (nothing to show
    // yet, or a 401 or 407 whose body may still arrive) waits for its end, however much of it
    // came before this look.
    const int http = loaded->GetHttpStatus();
    const bool standsForStatus = loaded->NeedsStatusPage() || http == 401 || http == 407;
    // Waiting makes sense only while a current page fills the window; the very first page goes
    // straight to ShowPage. The role becomes RolePending below, so a later pass with the same page
    // no longer stops here.
    if (m_current && loaded->GetDisplayRole() == CHtmlPage::RoleNew && standsForStatus && loading) {
        if (makeCurrent) {
            SetPendingPage(loaded);
            m_shownUrl = FullText(loaded->GetUrl());
            m_host.UpdateBarTexts();
            loaded->SetDisplayRole(CHtmlPage::RolePending);
        }
        return page.Survivor();
    }
    // A finished frameset found in the cache may have had its frames navigated since; back and
    // forward moves keep those frames.
    if ((flags & NavPresentInCache) && loaded->IsFrameset() && loaded->GetState() == StateDone
        && !(flags & (NavPageBack | NavPageForth)))
        loaded->ReloadChangedFrames();
    if (makeCurrent)
        ShowPage(loaded);
    return page.Survivor();
}

CHtmlPage* CNavigation::StatusPageFor(CHtmlPage& page)
{
    // The status page describes the top page, which the page to show is.
    (void)page;
    return RunCommand(std::string(StatusCommand));
}

CHtmlPage* CNavigation::ShowPage(CHtmlPage* page)
{
    // Needed before the next line: the pending slot may hold the last other reference to this very
    // page.
    PageRef asked(page);
    Hold(m_pending, nullptr);
    if (page) {
        // The tests are ranked: hidden first, then failed, and unshowable only when neither holds,
        // so just that last case has its role set back to RoleCached.
        const bool hidden = page->GetDisplayRole() == CHtmlPage::RoleHiddenLoad;
        const bool failed = page->HasFailed() && !page->IsMediaPage();
        const bool unshowable = !hidden && !failed && page->NeedsStatusPage();
        if (hidden || failed || unshowable) {
            if (unshowable)
                page->SetDisplayRole(CHtmlPage::RoleCached);
            // Without a status page a hidden load leaves the current page; a failed page shows
            // as it is.
            if (CHtmlPage* status = StatusPageFor(*page))
                page = status;
            else if (hidden)
                return m_current;
        }
    }
    PageRef shown(page);
    if (page)
        page->SetRect(m_host.GetViewRect());

    // Settled before the slot is switched, because everything done once per page change depends on
    // it.
    const bool changed = page != m_current;
    if (changed && m_current) {
        CHtmlPage* old = m_current;
        old->SetDisplayRole(CHtmlPage::RoleCached);
        const CUrl oldUrl = old->GetUrl();
        // A page of the "Internal" host leaves the cache once it is no longer shown, provided the
        // cache still has this same page under that URL. m_current keeps it alive until the Hold
        // below.
        if (IsInternalUrl(oldUrl) && oldUrl.host == "Internal" && m_manager.FindPage(oldUrl) == old)
            m_manager.DismissPage(*old);
    }
    Hold(m_current, page);

    if (!page) {
        m_shownUrl.clear();
        m_title = DefaultTitle;
    } else {
        const CUrl url = page->GetUrl();
        // A status page shows the URL of its resolution base, not its own command URL.
        m_shownUrl = page->IsStatusPage()
            ? page->GetResolutionBase().GetUrlString(false, true, true)
            : FullText(url);
        m_title = page->GetTitle();
        if (!IsInternalUrl(url)) {
            if (CVisitedUrls* visited = m_host.GetVisitedUrls())
                visited->Add(FullText(url));
        }
    }
    if (changed && page) {
        page->SetDisplayRole(CHtmlPage::RoleShown);
        // Noted as shown: the page switch check clears the status text on a later change only.
        page->UpdateLoadStatus();
        // The event is handed a copy, so nothing it does to the argument reaches m_shownUrl.
        std::string shownUrl = m_shownUrl;
        m_host.FirePageShowing(shownUrl, page->IsStatusPage());
    }
    m_host.UpdateBarTexts();
    // m_current is read again here, as the event may have led to another page or to none; the
    // return value follows it for the same reason.
    if (changed && m_current) {
        SetFocusPage(m_current->FindActiveFrame());
        if (m_host.GetAnimationControl() == 2)
            m_host.SetAnimationControl(1);
    }
    if (QWidget* window = m_host.GetControlWindow()) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != window && window->isAncestorOf(focus))
            window->setFocus();
    }
    m_host.UpdateButtons();
    return m_current;
}

void CNavigation::SetPendingPage(CHtmlPage* page)
{
    CHtmlPage* old = m_pending;
    // Only a page displaced by a different one goes back to RoleCached. Clearing the slot with
    // null leaves the role alone, and the new page's role is up to the caller.
    if (old && page && old != page)
        old->SetDisplayRole(CHtmlPage::RoleCached);
    Hold(m_pending, page);
}

void CNavigation::SetFocusPage(CHtmlPage* page)
{
    if (page == m_focus)
        return;
    PageRef hold(page);
    // Selection commands go to the focus page: the old one's highlight would mislead.
    if (CPageView* view = m_focus && m_focus->GetFrame() ? m_focus->GetFrame()->GetView() : nullptr)
        view->GetSelection().Clear();
    Hold(m_focus, page);
    if (!page)
        return;
    QWidget* window = m_host.GetControlWindow();
    QWidget* focus = QApplication::focusWidget();
    // An element of the page is focused only if the keyboard focus is already inside the control,
    // so a page change does not pull it from another widget.
    if (window && focus && (focus == window || window->isAncestorOf(focus)))
        page->FocusFirstElement();
    const CUrl url = page->GetUrl();
    if (IsInternalUrl(url))
        return;
    std::string text = FullText(url);
    m_host.FireFocusPageChange(text, page->GetHandle());
}

bool CNavigation::RefreshTitle()
{
    if (!m_current)
        return false;
    const std::string& title = m_current->GetTitle();
    // An empty title means not known yet, so the title set by ShowPage remains; an equal one
    // reports no change.
    if (title.empty() || title == m_title)
        return false;
    m_title = title;
    return true;
}

} // namespace marvik
