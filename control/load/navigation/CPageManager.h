#pragma once

#include "control/load/host/CPageHost.h"
#include "control/load/jobs/CLoadableMap.h"
#include "control/load/page/CHistoryList.h"
#include "control/load/page/CHistoryOwner.h"
#include "control/load/page/CObjectManager.h"

#include <string>
#include <utility>
#include <vector>

namespace marvik {

class CHtmlPage;
class CPageView;
class CUrl;

// The page cache of a control: its pages by URL key, the top page, the history and the object
// manager of the embedded objects. It makes pages with their frames, starts their load jobs within
// the control's MaxPageLoads, polls them on the control's timer, keeps the cache within
// PagesToCache and lets go of the pages nobody uses any more.
//
// Keys are CUrl::GetKey. A copy of a page for a second place and a page moved aside go under
// "_%08ld_%s" (the name counter, then the URL text), so one URL may have several pages. The
// control's own pages (IsInternalUrl) are cached like any other but left out of every list.
//
// Lifetime. Only PurgeReleased, on the window thread, lets go of a page for the last time: a page
// whose worker still runs is only stripped of its windows there (ReleaseContent) and is freed by
// its worker's last release.
//
// Window thread only; load jobs touch only their own page.
class CPageManager : public CLoadableMap, private CHistoryOwner {
public:
    static constexpr int DefaultPagesToCache = 8;
    static constexpr int BlankPageId = 315;

    // owner is the control: its window is where new frames are made, and it answers
    // MaxPageLoads, KeepForwardHistory and whether it closes.
    explicit CPageManager(CPageHost* owner);
    // RemoveAll, then the history and the object manager go.
    ~CPageManager() override;

    // The page under the URL's key, else under its text as given; null when none.
    CHtmlPage* FindPage(const CUrl& url) const;
    // An empty text gives the top page, else the page stored under the text. With wantObject a
    // media page gives the object kept under its URL, and an unknown text is looked up among the
    // objects.
    CLoadable* GetPageByUrl(const std::string& text, bool wantObject);
    // Handle 0 gives the top page; else the first entry not internal with that object handle.
    CLoadable* GetPageByHandle(ObjectHandle handle, bool wantObject);
    bool FindByHandle(ObjectHandle handle, std::string& outUrl, CHtmlPage*& outPage) const;
    // The keys of the entries that are not internal (the CachedPages list).
    void GetUrls(std::vector<std::string>& urls) const;

    // The page for a top-level navigation: the cached one (a frame page cloned first), else a new
    // one, loaded at once for an internal URL or inline text, else by a load job. With makeCurrent
    // it becomes the top page and the history visits it. Null only without a top page when a
    // page loaded at once has nothing to show.
    CHtmlPage* LoadPage(const CUrl& url, bool makeCurrent);
    // A page the control generates (history, status, directory): its HTML parsed at once in a new
    // frame, stored under the URL's key in place of the copy before. Null without an owner.
    CHtmlPage* LoadGeneratedPage(const CUrl& url, std::string html);
    // The page for a frame of the frameset whose view is parentView, attached there and shown;
    // with hidden an empty, cancelled page.
    CHtmlPage* LoadPageInto(CPageView& parentView, const CUrl& url, bool hidden);
    // Starts the page's load job, or marks it waiting while MaxPageLoads jobs run.
    void StartLoadJob(const CUrl& url, CHtmlPage& page);
    // Whether the page's job has ended (a waiting page that was cancelled counts too); the job is
    // then let go of. While the control closes a running job counts as ended.
    bool PollJob(CLoadable& loadable) override;
    // One tick of the control's load timer: polls the jobs and the shown pages, starts the newest
    // waiting page, polls the objects, trims the cache and purges.
    void PollLoads();

    // Takes the page out of the map and releases it; false when it was not in the map.
    bool DismissPage(CHtmlPage& page);
    // Dismisses the shown page and shows another: the most recently changed page, or the blank
    // page; a top page still loading gives way to the current history entry.
    void DismissTopPage();
    // Every page fetches its objects again: the object manager forgets the page's objects.
    void ReloadObjects(CHtmlPage& page);
    // Cancels the top page, then polls.
    void StopLoading();
    // Dismisses every page, lets go of the top page and purges.
    void RemoveAll();
    // Cancels every page and every object (the control closes).
    void CancelAll();
    // Recounts the pending objects of every page not shown.
    void RefreshLoadCounts();
    // The history's URLs from the newest to the oldest, without internal ones.
    void GetHistoryPages(std::vector<std::string>& urls) const;
    // A history entry for the page, when it is the top page.
    void AddHistoryEntry(CHtmlPage& page);
    // "Quillon://Internal/315", the empty page.
    const std::string& GetBlankPageUrl();
    // The top page's load status; PageIsNotInCache without one.
    int GetLoadStatus() const;
    // Over the pages that are neither frame pages nor shown (nor, with oldest, pending display):
    // the earliest changed one with oldest, else the latest; ties go to the later in key order
    // with oldest, to the first otherwise.
    bool FindCacheVictim(bool oldest, std::string& outUrl, CHtmlPage*& outPage) const;

    // The control's PagesToCache (clamped at 0).
    void SetPagesToCache(int pages) { m_pagesToCache = pages < 0 ? 0 : pages; }
    int GetPagesToCache() const { return m_pagesToCache; }
    CHtmlPage* GetTopPage() const { return m_topPage; }
    CHistoryList& GetHistory() { return m_history; }
    const CHistoryList& GetHistory() const { return m_history; }
    CObjectManager& GetObjectManager() { return m_objects; }
    const std::string& GetDirectoryPattern() const { return m_directoryPattern; }
    void SetDirectoryPattern(std::string pattern) { m_directoryPattern = std::move(pattern); }
    // The control's current directory, which the directory page lists and saving falls back to:
    // a value of this control alone, the process's working directory at first.
    const std::string& GetCurrentDirectory() const { return m_currentDirectory; }
    void SetCurrentDirectory(std::string directory) { m_currentDirectory = std::move(directory); }
    // The entries, key by key; for tests and the interface's lists.
    std::vector<std::pair<std::string, CHtmlPage*>> GetEntries() const;

protected:
    // A page's windows go (ReleaseContent) before the list lets go of it.
    void LetGo(CLoadable& loadable) override;

private:
    bool KeepForwardHistory() const override;
    static CHtmlPage& Page(CLoadable* loadable);
    // Now, by the object manager's clock of last uses.
    std::int64_t Now() const { return m_objects.Now(); }
    // A new generated key for the URL text: "_%08ld_%s".
    std::string NewGeneratedKey(const std::string& urlText);
    // Stores the page under the key with the map's reference (the one the page was made with).
    void Store(const std::string& key, CHtmlPage& page);
    // The key the page is stored under, or empty.
    std::string KeyOf(const CHtmlPage& page) const;
    // A new page with its frame under the control window, for the URL.
    CHtmlPage* NewPage(const CUrl& url);
    // Loads an internal URL or inline text into the page at once; false when there is no data.
    bool LoadAtOnce(CHtmlPage& page, const CUrl& url);
    // The top page's reference moves to the page.
    void SetTopPage(CHtmlPage* page);
    // A waiting page stops waiting without a job: done or failed as its state says.
    static void FinishWithoutJob(CHtmlPage& page);
    // What the poll does for a shown page, and a media page that is not shown.
    void PollShownPage(CHtmlPage& page);
    void TrimCache();
    // Every clone of the page loads its copy again.
    void ReloadClonesOf(CHtmlPage& origin);

    long m_nameCounter = 1;
    int m_pagesToCache = DefaultPagesToCache;
    CHtmlPage* m_topPage = nullptr; // one reference held
    CHistoryList m_history { *this };
    std::string m_directoryPattern;
    std::string m_currentDirectory;
    CObjectManager m_objects;
    std::string m_blankPageUrl;
};

} // namespace marvik
