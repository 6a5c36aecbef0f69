/*
 * Caches HTML pages in a map by URL key and decides when they are made, loaded, shown, copied and
 * dropped. The load methods find or create a page, fill it at once or through a worker job, and
 * put it in the map, which takes over the reference the page was made with; the top page is held
 * by one more. PollLoads drives the rest: it notices finished jobs, starts a waiting page, trims
 * the cache and purges at the end, because the steps before it can release pages. Releasing goes
 * in two stages, out of the map first and freed later.
 */
#include "control/load/navigation/CPageManager.h"

#include "control/load/host/CPageLayout.h"
#include "control/load/jobs/CPageLoadJob.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/net/CMemorySource.h"
#include "control/load/net/CreateUrlSource.h"
#include "control/load/net/InternalUrl.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/url/CUrl.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace marvik {
namespace {

// The method of a form's POST: such a request never reuses a cached page.
bool IsPost(const CUrl& url)
{
    return url.method == CUrl::MethodPost;
}

bool IsInternalPage(const CHtmlPage& page)
{
    return IsInternalUrl(page.GetUrl());
}

// A generated name: a clone or a page moved aside.
bool IsGeneratedKey(const std::string& key)
{
    // NewGeneratedKey pads its counter to eight digits, so counter 1 gives "_00000001_" and the
    // prefix "_0" holds up to 9999999. TrimCache relies on this test to tell copies from pages
    // stored under their own URL.
    return key.rfind("_0", 0) == 0;
}

} // namespace

CPageManager::CPageManager(CPageHost* owner)
    : CLoadableMap(owner)
    , m_objects(owner)
{
    // With a null buffer getcwd allocates the string itself, which is why it is freed here. When
    // it fails the current directory stays empty.
    if (char* directory = getcwd(nullptr, 0)) {
        m_currentDirectory = directory;
        free(directory);
    }
}

// Once this body ends, a virtual call to LetGo resolves to the base's version, so the pending list
// has to be emptied here. The members, m_objects among them, are destroyed only after the body, so
// the object manager still exists during these releases.
CPageManager::~CPageManager()
{
    RemoveAll();
    // The base lets go of what is left on the list while the control closes; a page's windows go
    // first here, where the page manager still knows it is a page.
    for (CLoadable* loadable : std::exchange(m_pendingRelease, {}))
        LetGo(*loadable);
}

CHtmlPage& CPageManager::Page(CLoadable* loadable)
{
    // The cast is unchecked: it holds only while nothing but pages is put into m_map and the
    // pending list.
    return static_cast<CHtmlPage&>(*loadable);
}

bool CPageManager::KeepForwardHistory() const
{
    return !m_owner || m_owner->GetKeepForwardHistory();
}

void CPageManager::LetGo(CLoadable& loadable)
{
    CHtmlPage& page = Page(&loadable);
    // The windows go first because Release may drop the last reference, after which the page must
    // not be touched.
    page.ReleaseContent();
    page.Release();
}

CHtmlPage* CPageManager::FindPage(const CUrl& url) const
{
    // The key is tried before the text, so a page under the proper key wins over one that was
    // stored under the raw text.
    auto found = m_map.find(url.GetKey());
    if (found == m_map.end())
        found = m_map.find(url.text);
    return found == m_map.end() ? nullptr : &Page(found->second);
}

CLoadable* CPageManager::GetPageByUrl(const std::string& text, bool wantObject)
{
    if (text.empty())
        return m_topPage;
    const auto found = m_map.find(text);
    if (found == m_map.end())
        return wantObject ? m_objects.FindObject(text) : nullptr;
    CHtmlPage& page = Page(found->second);
    // For a media page the object itself is the answer, even when the object manager does not have
    // it: the result is then null, not the page.
    if (wantObject && page.IsMediaPage())
        return m_objects.FindObject(page.GetUrl().GetKey());
    return &page;
}

CLoadable* CPageManager::GetPageByHandle(ObjectHandle handle, bool wantObject)
{
    if (handle == 0)
        return m_topPage;
    std::string key;
    CHtmlPage* page = nullptr;
    if (!FindByHandle(handle, key, page))
        return nullptr;
    if (wantObject && page->IsMediaPage())
        return m_objects.FindObject(page->GetUrl().GetKey());
    return page;
}

bool CPageManager::FindByHandle(ObjectHandle handle, std::string& outUrl, CHtmlPage*& outPage) const
{
    // A linear walk in key order. The out parameters are written only on a match, so a caller may
    // not read them after false.
    for (const auto& [key, loadable] : m_map) {
        CHtmlPage& page = Page(loadable);
        if (page.GetHandle() == handle && !IsInternalPage(page)) {
            outUrl = key;
            outPage = &page;
            return true;
        }
    }
    return false;
}

void CPageManager::GetUrls(std::vector<std::string>& urls) const
{
    urls.clear();
    for (const auto& [key, loadable] : m_map) {
        if (!IsInternalPage(Page(loadable)))
            urls.push_back(key);
    }
}

std::vector<std::pair<std::string, CHtmlPage*>> CPageManager::GetEntries() const
{
    std::vector<std::pair<std::string, CHtmlPage*>> entries;
    for (const auto& [key, loadable] : m_map)
        entries.emplace_back(key, &Page(loadable));
    return entries;
}

std::string CPageManager::NewGeneratedKey(const std::string& urlText)
{
    char number[16];
    std::snprintf(number, sizeof number, "_%08ld_", m_nameCounter++);
    return number + urlText;
}

void CPageManager::Store(const std::string& key, CHtmlPage& page)
{
    // No AddRef here: the map takes over the caller's reference. A caller that also wants to keep
    // the page must take a reference of its own.
    const auto [it, added] = m_map.emplace(key, &page);
    if (added)
        return;
    // A page already stored under the key leaves the map: the new one takes its place.
    CLoadable* old = std::exchange(it->second, &page);
    // Storing a page again under the key it already has releases nothing, as the entry still
    // points to it.
    if (old != &page)
        ReleaseEntry(*old, true);
}

std::string CPageManager::KeyOf(const CHtmlPage& page) const
{
    // Compares the pointers and not the URLs, since a page moved aside is stored under a name that
    // its URL does not give.
    for (const auto& [key, loadable] : m_map) {
        if (loadable == &page)
            return key;
    }
    return {};
}

CHtmlPage* CPageManager::NewPage(const CUrl& url)
{
    // Needs an owner, because the frame is made under it. The frame brings its page along, and the
    // page is touched at once so that it does not count as the oldest one in the cache.
    auto* frame = new CPageFrame(*m_owner, url);
    CHtmlPage* page = frame->GetPage();
    page->Touch(Now());
    return page;
}

bool CPageManager::LoadAtOnce(CHtmlPage& page, const CUrl& url)
{
    // A copy, because CreateUrlSource may change the URL it is given and the caller still needs
    // its own unchanged for the key and the fragment.
    CUrl sourceUrl = url;
    const bool inlineText = (url.flags & CUrl::FlagInlineText) != 0;
    const UrlSourcePtr source = CreateUrlSource(sourceUrl, page.GetFrame());
    // On failure the page's URL and state are still untouched, and the caller has to release the
    // page.
    if (!source || !source->Open(false))
        return false;
    // The page's own URL loses the page text, as the source's did.
    page.SetUrl(sourceUrl);
    page.SetRequestUrl(sourceUrl);
    if (inlineText) {
        // The container sees the usual sequence of statuses.
        page.SetState(StateConnecting);
        page.SetState(StateWaiting);
        page.SetState(StateLoading);
    }
    page.Load(*source);
    return true;
}

void CPageManager::SetTopPage(CHtmlPage* page)
{
    if (page == m_topPage)
        return;
    // The new page gains its reference before the old one loses its own, and m_topPage already
    // names the new page when the old one is released.
    if (page)
        page->AddRef();
    if (CHtmlPage* old = std::exchange(m_topPage, page))
        old->ReleaseOnWindowThread();
}

CHtmlPage* CPageManager::LoadPage(const CUrl& url, bool makeCurrent)
{
    const std::string key = url.GetKey();
    CHtmlPage* page = FindPage(url);
    // A cached result of an earlier POST is dropped so that the request is really sent again;
    // clearing the pointer leads into the branch that makes a new page.
    if (page && IsPost(url)) {
        DismissPage(*page);
        page = nullptr;
    }
    if (page && page->IsFramePage() && m_owner) {
        // A frame page shows in its frameset: the top level gets a clone, and the frame page
        // moves aside (with the map's reference) under a generated name.
        CHtmlPage* clone = page->CloneInto(*m_owner);
        // Erased by KeyOf and not by key, since FindPage may have found the page under the URL's
        // text. The reference count does not change: the erased entry's reference passes to the
        // generated one, and the clone comes with its own for Store.
        m_map.erase(KeyOf(*page));
        m_map.emplace(NewGeneratedKey(CHtmlPage::UrlText(page->GetUrl())), page);
        Store(key, *clone);
        page = clone;
    }
    if (page) {
        page->Touch(Now());
    } else {
        page = NewPage(url);
        if ((url.flags & CUrl::FlagInlineText) || IsInternalUrl(url)) {
            if (!LoadAtOnce(*page, url)) {
                // The page is not in the map yet, so this gives back the reference it was made
                // with. The top page and the history stay as they were.
                page->ReleaseOnWindowThread();
                return m_topPage;
            }
        } else {
            StartLoadJob(url, *page);
        }
        Store(key, *page);
    }
    if (makeCurrent) {
        SetTopPage(page);
        // The control's own pages can become the top page but are kept out of the history.
        if (!IsInternalUrl(url)) {
            m_history.Visit(key);
            m_history.SetTitle(key, page->GetTitle());
        }
    }
    // Set for a cached page as well as a new one, so that going to another fragment of a page
    // already loaded needs no new load.
    page->SetPendingFragment(url.fragment);
    return page;
}

CHtmlPage* CPageManager::LoadGeneratedPage(const CUrl& url, std::string html)
{
    if (!m_owner)
        return nullptr;
    CHtmlPage* page = NewPage(url);
    const UrlSourcePtr source(new CMemorySource(url, page->GetFrame(), std::move(html)));
    // The source reads from memory, so the page is filled before this method returns and no job or
    // load slot is involved.
    source->Open(false);
    page->Load(*source);
    Store(url.GetKey(), *page);
    return page;
}

CHtmlPage* CPageManager::LoadPageInto(CPageView& parentView, const CUrl& url, bool hidden)
{
    const std::string key = url.GetKey();
    CHtmlPage* page = FindPage(url);
    // Here a POST discards the cached page only when the URL also carries FlagFormSubmit; without
    // the flag the cached page is used.
    if (page && IsPost(url) && (url.flags & CUrl::FlagFormSubmit)) {
        DismissPage(*page);
        page = nullptr;
    }
    if (page && !hidden) {
        // A page shown elsewhere is shown here as a clone, kept under a generated name.
        if (page->GetDisplayRole() == CHtmlPage::RoleShown && m_owner) {
            // A page has one frame and that sits in one parent window, so a page already shown
            // cannot be attached a second time. One that is cached but not shown is attached as it
            // is, without a clone.
            CHtmlPage* clone = page->CloneInto(*m_owner);
            Store(NewGeneratedKey(CHtmlPage::UrlText(page->GetUrl())), *clone);
            page = clone;
        }
        page->Touch(Now());
        page->SetPendingFragment(url.fragment);
        page->GetFrame()->AttachToParentWindow(parentView);
        page->SetDisplayRole(CHtmlPage::RoleShown);
        return page;
    }
    // A hidden frame comes here even when the URL is cached. Store below then puts the empty page
    // under that key and releases the cached one.
    page = NewPage(url);
    if (hidden) {
        page->Cancel();
        CUrl blank(GetBlankPageUrl());
        const UrlSourcePtr source = CreateUrlSource(blank, page->GetFrame());
        if (source && source->Open(false))
            page->Load(*source);
        // The page is known by the URL requested, not the blank page's.
        page->SetUrl(url);
    } else {
        StartLoadJob(url, *page);
    }
    page->GetFrame()->AttachToParentWindow(parentView);
    Store(key, *page);
    page->SetDisplayRole(CHtmlPage::RoleShown);
    return page;
}

void CPageManager::StartLoadJob(const CUrl& url, CHtmlPage& page)
{
    const int limit = m_owner ? m_owner->GetMaxPageLoads() : CPageHost::DefaultMaxPageLoads;
    // At the limit the page gets no job and is only marked. PollLoads later picks it by that mark
    // and calls this method again with the page's own URL.
    if (m_running >= limit) {
        page.SetWaiting(true);
        return;
    }
    auto* job = new CPageLoadJob(url, page, page.GetFrame());
    page.SetJob(job);
    page.SetWaiting(false);
    ++m_running;
    job->Start();
}

void CPageManager::FinishWithoutJob(CHtmlPage& page)
{
    page.SetWaiting(false);
    const int state = page.GetState();
    // Only a page that is done or failed is marked complete; in any other state both flags are
    // cleared, so a page cancelled before it started does not pass for a finished one.
    const bool over = state == StateDone || state == StateFailed;
    page.SetDocumentComplete(over);
    page.SetLaidOutCompletely(over);
}

bool CPageManager::PollJob(CLoadable& loadable)
{
    CHtmlPage& page = Page(&loadable);
    CWorkerThread* job = page.GetJob();
    if (!job) {
        // Without a job there is only one thing to report: a page that waited for a slot and was
        // cancelled. A waiting page that is not cancelled stays for PollLoads to start.
        if (!page.IsWaiting() || !page.IsCancelled())
            return false;
        FinishWithoutJob(page);
        return true;
    }
    const bool closing = IsClosing();
    if (job->GetExitCode() == CWorkerThread::StillActive) {
        if (!closing)
            return false;
        // The control waits for its workers in rounds of its own: the job is let go of without a
        // second wait, and a worker that still runs frees the page by its last release.
        job->SetStopWait(std::chrono::milliseconds(0));
    }
    // Frees the slot within the same tick: with a limit of 4 and 4 jobs running, one that ends
    // brings the count to 3, and PollLoads can start a waiting page at its end.
    if (!page.IsReleased() && m_running > 0)
        --m_running;
    page.SetJob(nullptr);
    // A failed load may have stopped before either flag was set, so both are set here to mark the
    // page as finished.
    if (page.GetState() == StateFailed) {
        page.SetDocumentComplete(true);
        page.SetLaidOutCompletely(true);
    }
    return true;
}

void CPageManager::PollShownPage(CHtmlPage& page)
{
    // A page that is not shown needs no hover, font or layout work; only a media page still has
    // its objects updated.
    if (page.GetDisplayRole() != CHtmlPage::RoleShown) {
        if (page.IsMediaPage())
            page.GetLayout().UpdateObjects();
        return;
    }
    page.UpdateHoverIfUnderMouse();
    page.RefreshFontCache();
    page.GetLayout().NeedsRelayout();
    page.GetLayout().UpdateObjects();
    if (page.IsFrameset() && &page == m_topPage) {
        CHistoryList::Entry* entry = m_history.GetEntry(m_history.GetCurrent());
        // The frame URLs are collected only while the entry has none, so later ticks do not
        // overwrite the set first recorded for this history entry.
        if (entry && entry->frames.empty())
            page.CollectFrameUrls(entry->frames);
    }
    page.CountLoadingFrames();
}

void CPageManager::PollLoads()
{
    // Counted afresh on each tick, so the decrements in PollJob only have to be right until the
    // next one.
    m_running = CountRunning();
    const bool closing = IsClosing();
    // Steps below add and remove entries (frame loads, a handler's dismissal, the trim): the walk
    // goes over a snapshot that holds each page, and skips a page that left the map meanwhile.
    std::vector<std::pair<std::string, CHtmlPage*>> snapshot = GetEntries();
    for (auto& [key, page] : snapshot)
        page->AddRef();
    CHtmlPage* candidate = nullptr;
    std::string candidateKey;
    for (auto& [key, page] : snapshot) {
        // A page released by an earlier step of this walk is still valid memory, thanks to the
        // snapshot's reference, but must not be polled any more.
        if (page->IsReleased())
            continue;
        if (page->GetJob()) {
            if (PollJob(*page)) {
                // The title may have become known only through the load, after LoadPage had
                // already entered the page in the history.
                m_history.SetTitle(key, page->GetTitle());
                if (page->IsFramePage())
                    ReloadClonesOf(*page);
            }
        } else if (page->IsWaiting()) {
            if (page->IsCancelled() || closing) {
                FinishWithoutJob(*page);
            } else if (!candidate || page->GetLastAccess() > candidate->GetLastAccess()) {
                candidate = page;
                candidateKey = key;
            }
        }
        if (!page->IsReleased())
            PollShownPage(*page);
    }
    // Checked again because polling the pages after it in the walk may have released it or changed
    // its state.
    if (candidate && !candidate->IsReleased() && candidate->IsWaiting())
        StartLoadJob(candidate->GetUrl(), *candidate);
    for (auto& [key, page] : snapshot)
        page->ReleaseOnWindowThread();
    m_objects.PollJobs();
    TrimCache();
    PurgeReleased();
}

void CPageManager::ReloadClonesOf(CHtmlPage& origin)
{
    // Walks a copy of the entries, so a reload that adds or removes pages does not invalidate the
    // loop.
    for (const auto& [key, page] : GetEntries()) {
        if (page->GetOrigin() == &origin)
            page->ReloadFromOrigin();
    }
}

void CPageManager::TrimCache()
{
    std::size_t allowance = static_cast<std::size_t>(m_pagesToCache);
    for (auto it = m_map.begin(); it != m_map.end();) {
        CHtmlPage& page = Page(it->second);
        // A count of 1 means that only the map still holds the copy. Nobody asks for it by its
        // generated name, so it goes whatever the size of the cache.
        if (IsGeneratedKey(it->first) && page.GetRefCount() == 1) {
            it = m_map.erase(it);
            ReleaseEntry(page, true);
            continue;
        }
        // Frame pages do not use up the allowance: with 8 pages to cache and 3 frame pages the map
        // may hold 11 entries, and a twelfth makes the loop below dismiss one.
        if (page.IsFramePage())
            ++allowance;
        ++it;
    }
    std::string key;
    CHtmlPage* victim = nullptr;
    // Also ends when no victim is found, so the map can stay above the allowance while the rest
    // are shown, pending or frame pages.
    while (m_map.size() > allowance && FindCacheVictim(true, key, victim))
        DismissPage(*victim);
}

bool CPageManager::FindCacheVictim(bool oldest, std::string& outUrl, CHtmlPage*& outPage) const
{
    CHtmlPage* found = nullptr;
    for (const auto& [key, loadable] : m_map) {
        CHtmlPage& page = Page(loadable);
        const int role = page.GetDisplayRole();
        if (page.IsFramePage() || role == CHtmlPage::RoleShown
            || (oldest && role == CHtmlPage::RolePending))
            continue;
        // With last accesses 5, 3, 3 in key order, oldest ends on the third entry, because an
        // equal time replaces the one found; without oldest the first entry stays.
        const bool better = !found
            || (oldest ? page.GetLastAccess() <= found->GetLastAccess()
                       : page.GetLastAccess() > found->GetLastAccess());
        if (better) {
            found = &page;
            outUrl = key;
        }
    }
    outPage = found;
    return found != nullptr;
}

bool CPageManager::DismissPage(CHtmlPage& page)
{
    // The URL's key is the quick guess. It can lead to another page when this one was stored under
    // a generated name, so the pointer is compared and, if it differs, the whole map is searched.
    auto it = m_map.find(page.GetUrl().GetKey());
    if (it == m_map.end() || it->second != &page) {
        it = m_map.begin();
        while (it != m_map.end() && it->second != &page)
            ++it;
    }
    if (it == m_map.end())
        return false;
    m_map.erase(it);
    ReleaseEntry(page, true);
    return true;
}

void CPageManager::DismissTopPage()
{
    CHtmlPage* top = m_topPage;
    if (!top)
        return;
    // Two cases: a shown page is replaced by another cached page or the blank one, while a page
    // not yet shown gives way to what the history has as current. In both, m_topPage's own
    // reference keeps the dismissed page alive until LoadPage changes the top page.
    if (top->GetDisplayRole() == CHtmlPage::RoleShown) {
        if (top->IsFramePage())
            return;
        DismissPage(*top);
        std::string key;
        CHtmlPage* other = nullptr;
        if (FindCacheVictim(false, key, other))
            LoadPage(CUrl(key), true);
        else
            LoadPage(CUrl(GetBlankPageUrl()), true);
        return;
    }
    DismissPage(*top);
    const CHistoryList::Entry* entry = m_history.GetEntry(m_history.GetCurrent());
    if (entry)
        LoadPage(CUrl(entry->url), true);
}

void CPageManager::ReloadObjects(CHtmlPage& page)
{
    // All pages are marked, not just the given one, because they share one object manager and
    // another page may use the same objects.
    for (const auto& [key, loadable] : m_map)
        Page(loadable).SetObjectsNeedUpdate(true);
    for (const std::string& url : page.GetObjectUrls()) {
        if (m_objects.FindObject(url))
            m_objects.RemoveObject(url, true);
    }
}

void CPageManager::StopLoading()
{
    if (m_topPage && !m_topPage->IsCancelled())
        m_topPage->Cancel();
    // Polls at once so that the effects of the cancel are taken up now and not at the next timer
    // tick.
    PollLoads();
}

void CPageManager::RemoveAll()
{
    // Starts from the first entry each time instead of keeping an iterator, so it does not matter
    // if a release changes the map. The entry is erased first, so the map never points to a
    // released page.
    while (!m_map.empty()) {
        CHtmlPage& page = Page(m_map.begin()->second);
        m_map.erase(m_map.begin());
        ReleaseEntry(page, true);
    }
    SetTopPage(nullptr);
    PurgeReleased();
}

void CPageManager::CancelAll()
{
    // The entries stay in the map; their jobs are collected by later polls.
    for (const auto& [key, loadable] : m_map)
        loadable->Cancel();
    m_objects.CancelAll();
}

void CPageManager::RefreshLoadCounts()
{
    for (const auto& [key, loadable] : m_map) {
        CHtmlPage& page = Page(loadable);
        if (page.GetDisplayRole() != CHtmlPage::RoleShown)
            page.RecountPendingObjects();
    }
}

void CPageManager::GetHistoryPages(std::vector<std::string>& urls) const
{
    urls.clear();
    const std::vector<std::string> all = m_history.GetUrls();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!IsInternalUrl(CUrl(*it)))
            urls.push_back(*it);
    }
}

void CPageManager::AddHistoryEntry(CHtmlPage& page)
{
    if (&page != m_topPage)
        return;
    const std::string key = page.GetUrl().GetKey();
    m_history.Visit(key);
    m_history.SetTitle(key, page.GetTitle());
}

const std::string& CPageManager::GetBlankPageUrl()
{
    // Built on the first call and then kept, so the returned reference stays valid as long as the
    // manager.
    if (m_blankPageUrl.empty())
        m_blankPageUrl = "Quillon://Internal/" + std::to_string(BlankPageId);
    return m_blankPageUrl;
}

int CPageManager::GetLoadStatus() const
{
    return m_topPage ? m_topPage->GetLoadStatus() : PageIsNotInCache;
}

} // namespace marvik
