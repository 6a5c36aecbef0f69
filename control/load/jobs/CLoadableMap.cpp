/*
 * Holds references to loadables in two places: the map of current items and a list of items on
 * their way out. ReleaseEntry cancels an item and puts it on the list, and PurgeReleased, called
 * repeatedly, lets it go once nobody else holds it. DropAll releases both at once, without
 * cancelling or waiting.
 */
#include "control/load/jobs/CLoadableMap.h"

#include "control/load/host/CPageHost.h"
#include "control/load/jobs/CLoadable.h"
#include "control/load/jobs/CWorkerThread.h"

#include <utility>

namespace marvik {

CLoadableMap::CLoadableMap(CPageHost* owner)
    : m_owner(owner)
{
}

CLoadableMap::~CLoadableMap()
{
    DropAll();
}

int CLoadableMap::CountRunning() const
{
    int running = 0;
    for (const auto& [key, loadable] : m_map) {
        // A finished job still counts until the item gives it up; HasRunningWorker looks at
        // whether it has finished.
        if (loadable->GetJob())
            ++running;
    }
    return running;
}

bool CLoadableMap::HasRunningWorker() const
{
    const auto running = [](const CLoadable* loadable) {
        const CWorkerThread* job = loadable->GetJob();
        return job && !job->HasFinished();
    };
    for (const auto& [key, loadable] : m_map) {
        if (running(loadable))
            return true;
    }
    for (const CLoadable* loadable : m_pendingRelease) {
        if (running(loadable))
            return true;
    }
    return false;
}

void CLoadableMap::ReleaseEntry(CLoadable& loadable, bool dropReference)
{
    // The list needs a reference of its own: either it takes over the caller's, or one is added
    // here.
    if (!dropReference)
        loadable.AddRef();
    loadable.Cancel();
    loadable.MarkReleased();
    m_pendingRelease.push_back(&loadable);
}

void CLoadableMap::PurgeReleased()
{
    const bool closing = IsClosing();
    for (auto it = m_pendingRelease.begin(); it != m_pendingRelease.end();) {
        CLoadable* loadable = *it;
        PollJob(*loadable);
        // A count of 1 means only the list's reference is left. While the control is closing, the
        // item is let go whatever the count, and other holders keep it alive.
        if (!closing && loadable->GetRefCount() > 1) {
            loadable->Cancel();
            ++it;
            continue;
        }
        it = m_pendingRelease.erase(it);
        LetGo(*loadable);
    }
}

bool CLoadableMap::IsClosing() const
{
    if (!m_owner)
        return false;
    const auto closing = m_owner->GetClosingFlag();
    return closing && closing->load();
}

void CLoadableMap::LetGo(CLoadable& loadable)
{
    loadable.Release();
}

void CLoadableMap::DropAll()
{
    // The containers are emptied before the first release, so neither holds a pointer to a deleted
    // item.
    for (auto& [key, loadable] : std::exchange(m_map, {}))
        loadable->Release();
    for (CLoadable* loadable : std::exchange(m_pendingRelease, {}))
        loadable->Release();
}

} // namespace marvik
