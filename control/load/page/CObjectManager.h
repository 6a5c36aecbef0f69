#pragma once

#include "control/load/jobs/CLoadableMap.h"
#include "control/load/page/CEmbeddedObject.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace marvik {

// The embedded objects of all the pages of a control, one per URL text: starts their load jobs,
// at most MaxSockets at once and StartSpacing apart, polls them from the control's timer, starts
// the waiting ones as slots free up (the current page's first), and keeps the bytes they hold
// within ImageCacheKB. Pages draw what GetObject answers: the object once its load is over, a
// shared "loading" picture until then, a shared "failed" picture for what failed.
//
// The container is asked before each load (CPageHost::NotifyDoGetImage) and may do anything
// meanwhile, even ask for objects itself: the manager holds a reference to the new object across
// the call and stores under the text whatever the text holds afterwards.
//
// Window thread only; object jobs run on workers of their own.
class CObjectManager : public CLoadableMap {
public:
    static constexpr int LoadingPictureId = 297;
    static constexpr int FailedPictureId = 298;
    // The least time between two job starts.
    static constexpr std::chrono::milliseconds StartSpacing { 25 };

    explicit CObjectManager(CPageHost* owner);
    // RemoveAll.
    ~CObjectManager() override;

    // The object stored under the text, or a new one: an internal picture loaded at once, else one
    // whose job starts or waits, else (pictures are not loaded, or the container vetoed) a failed
    // one.
    EmbeddedObjectPtr FindOrCreateObject(const std::string& text);
    // What to draw for the text: the object once its load is over, or the "failed" picture when
    // it failed; the "loading" picture while it loads, and for an empty text.
    EmbeddedObjectPtr GetObject(const std::string& text);
    // What to draw for the object: itself once its load is over, the "failed" picture when it
    // failed, the "loading" picture while it loads.
    CEmbeddedObject& GetShownObject(CEmbeddedObject& object);
    // The object stored under the text, or a failed one stored there now.
    EmbeddedObjectPtr GetFailedObject(const std::string& text);
    // The object stored under the text, or null; nothing is made or started.
    CEmbeddedObject* FindObject(const std::string& text) const;

    // Starts the object's job for the text when a slot is free, else marks it waiting.
    void StartJob(const std::string& text, CEmbeddedObject& object);
    // Polls every job; unless the control closes, starts a waiting object and trims the cache;
    // then purges the released objects.
    void PollJobs();
    // Whether the object's job has ended; the object then finishes it and counts its bytes.
    bool PollJob(CLoadable& loadable) override;
    // Starts the current page's earliest waiting object; with none, once the current page has
    // loaded, the manager's most recently used waiting object.
    void StartNextQueued();
    // Drops the objects only the cache holds: failed ones always, then the least recently used
    // while the total is above ImageCacheKB.
    void TrimCache();
    // Cancels every object still loading, then polls.
    void CancelAll();
    // Cancels all, then lets go of every object and both shared pictures. An object whose worker
    // still runs lives on until its worker lets go of it.
    void RemoveAll();
    // Takes the object out of the map and its bytes out of the total, and releases it
    // (ReleaseEntry): with dropReference the map's reference goes to the pending list; without, the
    // caller takes the map's reference over.
    void RemoveObject(const std::string& text, bool dropReference);

    // Bytes of the objects in the cache, as counted when their loads ended.
    std::uint64_t GetTotalBytes() const { return m_totalBytes; }
    // The shared placeholder pictures, made on first use.
    CEmbeddedObject& GetLoadingPlaceholder();
    CEmbeddedObject& GetFailedPlaceholder();

    // The clock of last uses, in seconds since 1970 (the system's by default), and what waits out
    // the spacing between job starts (a sleep by default). For tests.
    void SetClock(std::function<std::int64_t()> seconds) { m_seconds = std::move(seconds); }
    void SetSleeper(std::function<void(std::chrono::milliseconds)> sleep)
    {
        m_sleep = std::move(sleep);
    }
    // Now, by the clock of last uses.
    std::int64_t Now() const;

private:
    static CEmbeddedObject& Object(CLoadable* loadable);
    // A new object, its last use now.
    EmbeddedObjectPtr NewObject() const;
    // Fails the object at once, known by the URL.
    static void Fail(CEmbeddedObject& object, const CUrl& url);
    // Stores the object under the text, with the map's reference.
    void Store(const std::string& text, CEmbeddedObject& object);
    CEmbeddedObject& MakePlaceholder(EmbeddedObjectPtr& placeholder, int resourceId);
    // The waiting object of the map with the latest last use (the first in key order of equals),
    // with its key; null when none waits.
    CEmbeddedObject* LatestWaiting(std::string& key) const;
    // The object to drop next, with its key; null when there is none.
    CEmbeddedObject* TrimVictim(std::string& key) const;

    EmbeddedObjectPtr m_loadingPlaceholder;
    EmbeddedObjectPtr m_failedPlaceholder;
    std::uint64_t m_lastStart; // tick (ms) of the last job start
    std::uint64_t m_totalBytes = 0;
    std::function<std::int64_t()> m_seconds;
    std::function<void(std::chrono::milliseconds)> m_sleep;
};

} // namespace marvik
