#pragma once

#include <list>
#include <map>
#include <string>

namespace marvik {

class CLoadable;
class CPageHost;

// Loadables by URL text, each with the map's reference, and the list of those that left the map
// and wait until nothing else holds them: the base of the page cache and of the object manager.
// The map is a std::map, so that every walk, and every tie a walk breaks, goes in key order.
//
// A loadable that leaves the map is cancelled and put on the pending-release list with the
// reference the map held. PurgeReleased lets go of it once the list's reference is the last; while
// the control closes it lets go of the list's reference at once. References that load jobs hold
// are never dropped here: a loadable whose worker still runs lives until its worker lets go of it.
//
// Window thread only.
class CLoadableMap {
public:
    explicit CLoadableMap(CPageHost* owner);
    CLoadableMap(const CLoadableMap&) = delete;
    CLoadableMap& operator=(const CLoadableMap&) = delete;
    // Lets go of the map's and the list's references.
    virtual ~CLoadableMap();

    // How many entries of the map have a load job.
    virtual int CountRunning() const;
    // Whether the worker of a loadable in the map or on the pending-release list still runs.
    bool HasRunningWorker() const;
    // Whether the loadable's job has ended: the job is then let go of. False while it runs or when
    // there is none.
    virtual bool PollJob(CLoadable& loadable) = 0;

    // The loadable has left the map: it is cancelled, marked released and kept on the pending list
    // with one reference. With dropReference the caller's reference (the map's) passes to the
    // list; otherwise the list takes one of its own and the caller keeps its.
    void ReleaseEntry(CLoadable& loadable, bool dropReference);
    // Polls each loadable on the list: one that only the list holds goes; any other is cancelled
    // again and stays. While the control closes, the list lets go of each at once.
    void PurgeReleased();

    int GetRunning() const { return m_running; }
    std::size_t GetPendingReleaseCount() const { return m_pendingRelease.size(); }

protected:
    // Whether the control has begun to close.
    bool IsClosing() const;
    // Drops the map's references and empties it; then the list's.
    void DropAll();
    // The list lets go of its reference to the loadable (PurgeReleased).
    virtual void LetGo(CLoadable& loadable);

    CPageHost* const m_owner;
    std::map<std::string, CLoadable*> m_map; // one reference each
    int m_running = 0; // jobs started and not yet seen to end
    std::list<CLoadable*> m_pendingRelease; // one reference each
};

} // namespace marvik
