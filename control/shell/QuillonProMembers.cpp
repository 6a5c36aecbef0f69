/*
 * Carries out the container's calls that navigate, hide, dismiss, cancel and query pages, by URL
 * or by object handle. The methods keep little of their own: they turn the BSTR arguments into
 * cp1252 text, find the page through m_pageManager and leave loading and display to m_navigation.
 * Those with an out pointer test it first and return E_POINTER on null. A page that is not found
 * is mostly reported through the out value with S_OK, so a container has to look at both.
 * LoadPage, LoadHeader and PostText share one path, LoadThroughPage.
 */
#include "control/shell/CQuillonPro.h"

#include "control/load/host/NavFlags.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CInternalCommands.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/net/HostCache.h"
#include "control/load/page/CHistoryList.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/shell/collections/CQuillonStringCollection.h"
#include "control/url/CUrl.h"
#include "platform/com/Bstr.h"

#include <string>
#include <vector>

namespace marvik {

using namespace platform::com;

namespace {

// What SetHiddenFlag fails with for a URL that no page has.
constexpr HRESULT PageNotFound = static_cast<HRESULT>(0xFFFFFFFF);

// A null result of the conversion is reported as lack of memory. On success the caller owns the
// string, as COM asks of out parameters.
HRESULT textOut(const std::string& text, BSTR* out)
{
    *out = bstrFromCp1252(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}

bool hasView(const CHtmlPage* page)
{
    return page && page->GetFrame() && page->GetFrame()->GetView();
}

// The page cached under the URL text; "" is the top page.
CHtmlPage* pageByUrl(CPageManager& manager, BSTR url)
{
    // The cast gives null both when nothing is cached under the URL and when the item found is not
    // an HTML page, so callers need only one test.
    return dynamic_cast<CHtmlPage*>(manager.GetPageByUrl(cp1252FromBstr(url), false));
}

} // namespace

HRESULT CQuillonPro::get_hWnd(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    // The result of GetWindowHandle is not looked at; starting from 0 makes 0 the answer if it
    // leaves the handle unset.
    OLE_HANDLE handle = 0;
    GetWindowHandle(&handle);
    *pVal = static_cast<LONG>(handle);
    return S_OK;
}

HRESULT CQuillonPro::get_LoadStatus(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_hasWindow ? m_pageManager->GetLoadStatus() : PageIsNotInCache;
    return S_OK;
}

HRESULT CQuillonPro::Navigate(BSTR URL, LONG NavFlags, LONG nHandle, BSTR TargetName,
    BSTR TextToPost, BSTR ExtraHeaders, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    const CallScope call(*this);
    *pResult = m_navigation->Navigate(cp1252FromBstr(URL), static_cast<unsigned>(NavFlags), nHandle,
        cp1252FromBstr(TargetName), cp1252FromBstr(TextToPost), cp1252FromBstr(ExtraHeaders));
    return S_OK;
}

// With 0 a page on display or about to be shown keeps its role: a container that clears the flag
// right after navigating (or on the blank page, when its form loads) must not hide what it asked
// to see. Only a hidden load and a page in no other role become cached.
HRESULT CQuillonPro::SetHiddenFlag(BSTR URL, LONG HiddenFlag) noexcept
{
    const CallScope call(*this);
    CHtmlPage* page = pageByUrl(*m_pageManager, URL);
    if (!page)
        return PageNotFound;
    if (HiddenFlag == 0) {
        const int role = page->GetDisplayRole();
        if (role != CHtmlPage::RoleShown && role != CHtmlPage::RolePending)
            page->SetDisplayRole(CHtmlPage::RoleCached);
        return S_OK;
    }
    // The role is set before the load is started, so the page is already marked as hidden when
    // OpenUrl runs.
    page->SetDisplayRole(CHtmlPage::RoleHiddenLoad);
    const std::string text = cp1252FromBstr(URL);
    // An empty text has found the top page but is no address to load, so the page's own URL is
    // used.
    m_navigation->OpenUrl(text.empty() ? page->GetUrl() : CUrl(text), NavHiddenLoad);
    return S_OK;
}

HRESULT CQuillonPro::GetHiddenFlag(BSTR URL, LONG* pHiddenFlag) noexcept
{
    if (!pHiddenFlag)
        return E_POINTER;
    const CHtmlPage* page = pageByUrl(*m_pageManager, URL);
    *pHiddenFlag = page && page->GetDisplayRole() == CHtmlPage::RoleHiddenLoad ? 1 : 0;
    return S_OK;
}

// Answers 0 in *pResult when the page was dismissed and 1 when it was not. The 1 is set up front,
// so the early returns for an unknown page and for the blank page report it. The page on display,
// a top page not yet on display and any other page each need their own steps.
HRESULT CQuillonPro::DismissPage(BSTR URL, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = 1;
    const CallScope call(*this);
    CHtmlPage* page = pageByUrl(*m_pageManager, URL);
    if (!page)
        return S_OK;
    const std::string key = page->GetUrl().GetKey();
    // Both sides are compared as CUrl keys, not as raw text. The blank page is never dismissed
    // here.
    if (key == CUrl(m_pageManager->GetBlankPageUrl()).GetKey())
        return S_OK;
    if (page == m_navigation->currentPage()) {
        // The history entry goes first, so that the dismissed URL is no longer listed when
        // GoHistory(0) runs, a move of no steps where PageBack passes -1 and PageForth 1.
        m_pageManager->GetHistory().RemoveUrl(key);
        m_pageManager->DismissPage(*page);
        m_navigation->GetCommands().GoHistory(0);
        *pResult = 0;
        return S_OK;
    }
    if (page == m_pageManager->GetTopPage()) {
        // The navigation lets go of its pending page before the page is dismissed, so it is not
        // left pointing to it. GetTopPage is asked again afterwards because the top page has
        // changed.
        m_navigation->SetPendingPage(nullptr);
        m_pageManager->GetHistory().RemoveUrl(key);
        m_pageManager->DismissTopPage();
        m_navigation->ShowPage(m_pageManager->GetTopPage());
        *pResult = 0;
        return S_OK;
    }
    *pResult = m_pageManager->DismissPage(*page) ? 0 : 1;
    return S_OK;
}

HRESULT CQuillonPro::get_CachedPages(IDispatch** ppCollection) noexcept
{
    if (!ppCollection)
        return E_POINTER;
    std::vector<std::string> urls;
    m_pageManager->GetUrls(urls);
    return NewPageList(urls, ppCollection);
}

// An unknown URL gives PageIsNotInCache with S_OK, where SetHiddenFlag fails with PageNotFound.
HRESULT CQuillonPro::GetStatus(BSTR URL, LONG* pStatus) noexcept
{
    if (!pStatus)
        return E_POINTER;
    const CHtmlPage* page = pageByUrl(*m_pageManager, URL);
    *pStatus = page ? page->GetLoadStatus() : PageIsNotInCache;
    return S_OK;
}

HRESULT CQuillonPro::GetTitle(BSTR URL, BSTR* pTitle) noexcept
{
    if (!pTitle)
        return E_POINTER;
    const CHtmlPage* page = pageByUrl(*m_pageManager, URL);
    return textOut(page ? page->GetTitle() : std::string(), pTitle);
}

HRESULT CQuillonPro::Cancel(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    const CHtmlPage* top = m_pageManager->GetTopPage();
    // Loading is stopped only while the top page itself still loads; the result is 0 either way.
    if (top && top->IsStillLoading())
        m_pageManager->StopLoading();
    *pResult = 0;
    return S_OK;
}

// LoadPage, LoadHeader and PostText act only once the control shows a page and has a PageURL.
void CQuillonPro::LoadThroughPage(BSTR url, unsigned method, LONG hidden, BSTR text)
{
    // The call is dropped silently: LoadHeader and PostText still answer 0 and S_OK, so their
    // result does not show that a load was started.
    if (!hasView(m_navigation->currentPage()) || m_props.PageURL.empty())
        return;
    const CallScope call(*this);
    // `method` is one of NavGet, NavHead and NavPost, and any `hidden` other than 0 adds
    // NavHiddenLoad.
    const unsigned flags
        = NavContainerAction | NavNamesSite | method | (hidden ? NavHiddenLoad : 0u);
    m_navigation->ParseAndNavigate(cp1252FromBstr(url), flags, 0, {}, cp1252FromBstr(text), {});
}

HRESULT CQuillonPro::LoadPage(BSTR URL, LONG Hidden) noexcept
{
    LoadThroughPage(URL, NavGet, Hidden, nullptr);
    return S_OK;
}

HRESULT CQuillonPro::LoadHeader(BSTR URL, LONG Hidden, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    LoadThroughPage(URL, NavHead, Hidden, nullptr);
    *pResult = 0;
    return S_OK;
}

HRESULT CQuillonPro::PostText(BSTR URL, BSTR TextToPost, LONG Hidden, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    LoadThroughPage(URL, NavPost, Hidden, TextToPost);
    *pResult = 0;
    return S_OK;
}

// The control's own list, the same object on every call: edits through it change the exclusions.
// A changed list may change how a host is reached, so the host-name cache starts afresh.
HRESULT CQuillonPro::get_ProxyExclusionsHTTP(IDispatch** ppCollection) noexcept
{
    if (!ppCollection)
        return E_POINTER;
    if (m_hasWindow)
        ClearHostCache();
    // The reference is added for the caller, who has to release it; the control keeps its own in
    // m_exclusions.
    m_exclusions->AddRef();
    *ppCollection = static_cast<IStringCollectQuillonPro3*>(m_exclusions.get());
    return S_OK;
}

HRESULT CQuillonPro::get_PageObjectHandle(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    const CHtmlPage* top = m_pageManager->GetTopPage();
    *pVal = top ? top->GetHandle() : 0;
    return S_OK;
}

HRESULT CQuillonPro::put_PageObjectHandle(LONG newVal) noexcept
{
    const CallScope call(*this);
    auto* page = dynamic_cast<CHtmlPage*>(m_pageManager->GetPageByHandle(newVal, false));
    if (!page)
        return S_OK;
    // A hidden page stays hidden: without the flag this would be an ordinary load of its URL.
    const bool hidden = page->GetDisplayRole() == CHtmlPage::RoleHiddenLoad;
    m_navigation->NavigateToTarget(
        page->GetUrl(), NavContainerAction | (hidden ? NavHiddenLoad : 0u), 0, {}, {});
    return S_OK;
}

HRESULT CQuillonPro::get_FocusPageObjectHandle(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    const CHtmlPage* page = m_navigation->focusOrCurrentPage();
    *pVal = page ? page->GetHandle() : 0;
    return S_OK;
}

HRESULT CQuillonPro::put_FocusPageObjectHandle(LONG newVal) noexcept
{
    const CallScope call(*this);
    auto* page = dynamic_cast<CHtmlPage*>(m_pageManager->GetPageByHandle(newVal, false));
    // Only a page on display can take the focus; any other handle is ignored and still answered
    // with S_OK.
    if (page && page->GetDisplayRole() == CHtmlPage::RoleShown)
        m_navigation->SetFocusPage(page);
    return S_OK;
}

} // namespace marvik
