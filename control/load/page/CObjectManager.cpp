/*
 * Takes embedded objects from the first request through loading and display to eviction, with the
 * map, m_running and m_totalBytes as the shared state. FindOrCreateObject makes an object and
 * stores it, and StartJob gives it a worker or marks it waiting. PollJobs then drives everything
 * else: it collects ended workers, starts at most one waiting object, trims the cache and purges
 * released objects last. An object's bytes enter the total when its load ends and leave it in
 * RemoveObject, which relies on the amount remembered in the object.
 */
#include "control/load/page/CObjectManager.h"

#include "control/load/host/CPageHost.h"
#include "control/load/jobs/CObjectLoadJob.h"
#include "control/load/net/CreateUrlSource.h"
#include "control/load/net/InternalPages.h"
#include "control/load/page/CHtmlPage.h"
#include "platform/win/Clock.h"

#include <algorithm>
#include <ctime>
#include <thread>

namespace marvik {
namespace {

bool IsInternalObjectUrl(const CUrl& url)
{
    return url.scheme == "Quillon" && url.host == "Internal";
}

bool IsLoading(const CLoadable& loadable)
{
    const int state = loadable.GetState();
    return state >= StateConnecting && state <= StateLoading;
}

} // namespace

// The spacing counts from here, so a first job asked for within 25 ms of the manager's making
// waits too.
CObjectManager::CObjectManager(CPageHost* owner)
    : CLoadableMap(owner)
    , m_lastStart(platform::win::tickCount())
    , m_seconds([] { return static_cast<std::int64_t>(std::time(nullptr)); })
    , m_sleep([](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); })
{
}

// Done here and not left to the base: the poll inside calls the virtual PollJob, which reaches
// this class's override only until this destructor ends.
CObjectManager::~CObjectManager()
{
    RemoveAll();
}

CEmbeddedObject& CObjectManager::Object(CLoadable* loadable)
{
    // The map holds objects only.
    return static_cast<CEmbeddedObject&>(*loadable);
}

std::int64_t CObjectManager::Now() const
{
    return m_seconds();
}

CEmbeddedObject* CObjectManager::FindObject(const std::string& text) const
{
    const auto it = m_map.find(text);
    return it == m_map.end() ? nullptr : &Object(it->second);
}

// The pointer takes over the reference the object is made with, so the count is right without an
// AddRef. The first Touch gives the object an age that LatestWaiting and TrimVictim can compare.
EmbeddedObjectPtr CObjectManager::NewObject() const
{
    EmbeddedObjectPtr object = EmbeddedObjectPtr::attach(new CEmbeddedObject(m_owner));
    object->Touch(Now());
    return object;
}

void CObjectManager::Fail(CEmbeddedObject& object, const CUrl& url)
{
    object.SetUrl(url);
    object.SetRequestUrl(url);
    object.SetState(StateFailed);
}

// The text must not be in the map yet, which callers check with FindObject: emplace would keep the
// old entry, and the reference added here would then belong to nobody.
void CObjectManager::Store(const std::string& text, CEmbeddedObject& object)
{
    object.AddRef();
    m_map.emplace(text, &object);
}

EmbeddedObjectPtr CObjectManager::FindOrCreateObject(const std::string& text)
{
    if (CEmbeddedObject* stored = FindObject(text))
        return EmbeddedObjectPtr(stored);
    // This reference keeps the object through the container's notification.
    EmbeddedObjectPtr object = NewObject();
    const CUrl url(text);
    if (IsInternalObjectUrl(url)) {
        CUrl internal = url;
        const UrlSourcePtr source = CreateUrlSource(internal, m_owner);
        if (source && source->Open(false))
            object->Load(*source);
        else
            object->SetState(StateFailed);
        // An internal picture loads on this thread and has no job, so PollJob will not count its
        // bytes; they are counted here.
        object->SetCountedBytes(object->GetBytesLoaded());
        m_totalBytes += object->GetCountedBytes();
    } else {
        // A copy, because the container may rewrite it. The object stays stored under the original
        // text, so the next request for that text finds it without asking again.
        std::string requested = text;
        // With pictures switched off the container is not asked at all; without an owner the load
        // goes ahead.
        const bool load = (!m_owner || m_owner->GetLoadImages() != 0)
            && (!m_owner || m_owner->NotifyDoGetImage(requested));
        // The container may have asked for the same text meanwhile.
        if (CEmbeddedObject* stored = FindObject(text))
            return EmbeddedObjectPtr(stored);
        if (load) {
            if (requested != text)
                object->SetRequestUrl(CUrl(requested));
            StartJob(text, *object);
        } else {
            Fail(*object, url);
        }
    }
    // The map's reference comes on top of the local one, so TrimVictim passes over the object for
    // as long as the caller keeps the result.
    Store(text, *object);
    return object;
}

EmbeddedObjectPtr CObjectManager::GetObject(const std::string& text)
{
    if (text.empty())
        return EmbeddedObjectPtr(&GetLoadingPlaceholder());
    const EmbeddedObjectPtr object = FindOrCreateObject(text);
    return EmbeddedObjectPtr(&GetShownObject(*object));
}

CEmbeddedObject& CObjectManager::GetShownObject(CEmbeddedObject& object)
{
    if (!object.IsLoadOver())
        return GetLoadingPlaceholder();
    if (object.HasFailed())
        return GetFailedPlaceholder();
    return object;
}

EmbeddedObjectPtr CObjectManager::GetFailedObject(const std::string& text)
{
    if (CEmbeddedObject* stored = FindObject(text))
        return EmbeddedObjectPtr(stored);
    EmbeddedObjectPtr object = NewObject();
    Fail(*object, CUrl(text));
    Store(text, *object);
    return object;
}

void CObjectManager::StartJob(const std::string& text, CEmbeddedObject& object)
{
    // A limit of 0 or less still allows one job; otherwise every object would wait for ever.
    const int socketCount = std::max(1, m_owner ? m_owner->GetMaxSockets() : 12);
    if (m_running >= socketCount) {
        object.SetWaiting(true);
        return;
    }
    auto* job = new CObjectLoadJob(CUrl(text), object, m_owner);
    // The object knows its job before the worker starts, so a poll can find the job from then on.
    object.SetJob(job);
    object.SetWaiting(false);
    // Starts keep their distance: a burst of pictures does not open its connections all at once.
    const std::uint64_t now = platform::win::tickCount();
    // The test keeps the unsigned subtraction from wrapping. With a last start at 1000 and now
    // 1010, 10 ms have passed and the window thread waits out the other 15.
    const std::uint64_t elapsed = now > m_lastStart ? now - m_lastStart : 0;
    if (elapsed < static_cast<std::uint64_t>(StartSpacing.count()))
        m_sleep(StartSpacing - std::chrono::milliseconds(elapsed));
    // Read again, since the wait above has moved the clock on.
    m_lastStart = platform::win::tickCount();
    job->Start();
    ++m_running;
}

void CObjectManager::PollJobs()
{
    // Counted afresh, then lowered by PollJob for each cached job that ended, so StartNextQueued
    // sees the freed slots within the same poll. PollJob must not add or erase map entries, as
    // this loop is walking the map.
    m_running = CountRunning();
    if (m_running > 0) {
        for (const auto& [key, loadable] : m_map)
            PollJob(*loadable);
    }
    // While the control closes, ended jobs are still finished and released objects purged, but no
    // new work begins.
    if (!IsClosing()) {
        StartNextQueued();
        TrimCache();
    }
    PurgeReleased();
}

bool CObjectManager::PollJob(CLoadable& loadable)
{
    CEmbeddedObject& object = Object(&loadable);
    CWorkerThread* job = object.GetJob();
    if (!job || job->GetExitCode() == CWorkerThread::StillActive)
        return false;
    // A released object has left the map, its count and its bytes.
    const bool cached = !object.IsReleased();
    if (cached)
        --m_running;
    object.FinishJob();
    if (cached) {
        // The object remembers the amount added, so RemoveObject later subtracts the same number
        // whatever GetBytesLoaded says by then.
        object.SetCountedBytes(object.GetBytesLoaded());
        m_totalBytes += object.GetCountedBytes();
    }
    return true;
}

void CObjectManager::StartNextQueued()
{
    CHtmlPage* page = m_owner ? m_owner->GetCurrentPage() : nullptr;
    if (!page)
        return;
    const std::string earliest = page->GetOldestWaitingObjectUrl();
    if (!earliest.empty()) {
        if (CEmbeddedObject* object = FindObject(earliest))
            StartJob(earliest, *object);
        return;
    }
    // Objects the current page is not waiting for get a slot only after that page's own load, so
    // they do not compete with it.
    if (IsLoading(*page))
        return;
    std::string key;
    if (CEmbeddedObject* object = LatestWaiting(key))
        StartJob(key, *object);
}

CEmbeddedObject* CObjectManager::LatestWaiting(std::string& key) const
{
    CEmbeddedObject* latest = nullptr;
    for (const auto& [text, loadable] : m_map) {
        CEmbeddedObject& object = Object(loadable);
        if (!object.IsWaiting())
            continue;
        // Strictly later wins: of last uses 100, 130 and 130, the first 130 in the map is kept.
        if (!latest || object.GetLastAccess() > latest->GetLastAccess()) {
            latest = &object;
            key = text;
        }
    }
    return latest;
}

void CObjectManager::TrimCache()
{
    // The victim is sought anew after each removal, because removing changes both the map and the
    // total. It ends since each pass takes one object out.
    for (;;) {
        std::string key;
        if (!TrimVictim(key))
            return;
        RemoveObject(key, true);
    }
}

CEmbeddedObject* CObjectManager::TrimVictim(std::string& key) const
{
    const int kilobytes = m_owner ? m_owner->GetImageCacheKB() : 64;
    // Widened before multiplying, so a large setting does not overflow int; a negative one counts
    // as 0.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::max(0, kilobytes)) * 1024;
    CEmbeddedObject* oldest = nullptr;
    for (const auto& [text, loadable] : m_map) {
        CEmbeddedObject& object = Object(loadable);
        // Held by the cache alone.
        if (object.GetRefCount() != 1)
            continue;
        // A failed object goes at once, whatever the total and even when an older candidate was
        // already found.
        if (object.HasFailed()) {
            key = text;
            return &object;
        }
        // With a 64 KB limit (65536 bytes), a total of 70000 and two unused objects of 10000 bytes
        // last used at 50 and 40, the one at 40 goes; the total is then 60000 and the other stays.
        if (m_totalBytes > limit && (!oldest || object.GetLastAccess() < oldest->GetLastAccess())) {
            oldest = &object;
            key = text;
        }
    }
    return oldest;
}

void CObjectManager::CancelAll()
{
    for (const auto& [key, loadable] : m_map) {
        if (IsLoading(*loadable) && !loadable->IsCancelled())
            loadable->Cancel();
    }
    PollJobs();
}

void CObjectManager::RemoveAll()
{
    CancelAll();
    DropAll();
    // Reset after CancelAll, whose poll still changes both counters. The placeholders are not in
    // the map and need their own release; a later use makes them again.
    m_running = 0;
    m_totalBytes = 0;
    m_loadingPlaceholder.reset();
    m_failedPlaceholder.reset();
}

void CObjectManager::RemoveObject(const std::string& text, bool dropReference)
{
    const auto it = m_map.find(text);
    if (it == m_map.end())
        return;
    CEmbeddedObject& object = Object(it->second);
    m_map.erase(it);
    // Clamped so that the unsigned total stops at 0: 500 less a counted 800 gives 0, not a huge
    // number.
    m_totalBytes -= std::min(m_totalBytes, object.GetCountedBytes());
    // Cleared so that the same bytes cannot be taken off twice. The map's reference still keeps
    // the object alive here, until ReleaseEntry deals with it.
    object.SetCountedBytes(0);
    ReleaseEntry(object, dropReference);
}

CEmbeddedObject& CObjectManager::GetLoadingPlaceholder()
{
    return MakePlaceholder(m_loadingPlaceholder, LoadingPictureId);
}

CEmbeddedObject& CObjectManager::GetFailedPlaceholder()
{
    return MakePlaceholder(m_failedPlaceholder, FailedPictureId);
}

// The placeholder parameter is the member itself, so the picture is loaded once and reused. It is
// not in the map: it neither counts towards the total nor gets trimmed.
CEmbeddedObject& CObjectManager::MakePlaceholder(EmbeddedObjectPtr& placeholder, int resourceId)
{
    if (!placeholder) {
        // The pictures are the control's own internal pages.
        registerInternalPages();
        placeholder = EmbeddedObjectPtr::attach(new CEmbeddedObject(m_owner));
        placeholder->SetPlaceholder(true);
        placeholder->LoadInternalImage(resourceId);
    }
    return *placeholder;
}

} // namespace marvik
