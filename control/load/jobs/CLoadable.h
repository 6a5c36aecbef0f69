#pragma once

#include "control/load/host/CPageHost.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/net/CContentBuffer.h"
#include "control/load/net/CHttpResponse.h"
#include "control/load/net/CUrlSource.h"
#include "control/url/CUrl.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform::win {
class Mailbox;
class PrivateEvent;
} // namespace platform::win

namespace marvik {

class CWorkerThread;

// Everything the control loads from a URL (a page, a frame page, a picture or media object): its
// URLs, its HTTP response, its load state and, after the load, its content. A load job
// (CWorkerThread) fetches it on a worker thread and hands the opened source to Load, which each
// kind of loadable defines.
//
// Threads. The window thread creates, starts, polls, cancels and releases; the job's worker sets
// states, reads the response head and runs Load. State, display role, cancelled flag, waiting flag,
// handle, last status, HTTP status and the reference count are atomics, read by any thread without
// a lock (a state change on the worker looks at the role). The loadable's lock guards the URLs,
// the attached source, the content and the published response head, so that the window thread
// may look at what has arrived while the worker reads (LockContent, GetBytesLoaded,
// GetResponseHead); it is always taken before a source's own lock. The response record belongs
// to the worker while a job runs and to the window thread once the job has ended. The job field is
// the window thread's; so is setting the display role. Posts to the control window go through the
// control's mailbox, which the loadable shares, so that a post from a worker never reaches a window
// that is gone.
class CLoadable {
public:
    explicit CLoadable(CPageHost* owner);
    CLoadable(const CLoadable&) = delete;
    CLoadable& operator=(const CLoadable&) = delete;

    // What each kind of loadable may refine, in this order.

    // Failed or cancelled, or answered 401 or 407.
    virtual bool HasFailed() const;
    // Stores the state; subclasses tell the control window.
    virtual void SetState(int state);
    virtual int GetState() const;
    // Cancels a load in states 0 to 2, once: the job stops after its current step. An item that
    // was only waiting for a connection slot fails (state 4), any other is done (state 3); either
    // way the status reported is PageLoadCanceled.
    virtual void Cancel();
    // The interface's load status (LoadStates.h) for the state, the cancelled flag and the HTTP
    // status.
    virtual int GetLoadStatus() const;
    // Stores the role, except 5, which is never stored.
    virtual void SetDisplayRole(int role);
    // Reads the body of the opened source, whose head has been read, and ends in state 3 or 4. Runs
    // on the load job's worker, or on the window thread for what is loaded at once.
    virtual void Load(CUrlSource& source) = 0;
    // The page job loads a picture or media URL through a generated wrapper page and says so
    // first; loadables other than pages have no use for it.
    virtual void MarkMediaPage() { }

    // The key of the URL the item is known by (the page cache's key).
    std::string GetKey() const;
    // Forgets source, content and job; state 0, not cancelled, not waiting, role 1, last status -1,
    // and a new handle from the owner.
    void ResetLoadable();
    // Releases the job's reference and deletes the content.
    void ReleaseJobAndContent();
    // The content, rewound to its start; the loadable keeps none.
    std::unique_ptr<CContentBuffer> DetachContent();

    // What has arrived so far, held still while the guard lives: the attached source's content
    // during Load (a counted reference keeps the source), else the loadable's own content, or null.
    // The guard holds the loadable's lock; it stays on the thread that took it.
    class ContentLock {
    public:
        ContentLock(ContentLock&&) noexcept = default;
        ContentLock(const ContentLock&) = delete;
        ContentLock& operator=(const ContentLock&) = delete;
        ContentLock& operator=(ContentLock&&) = delete;

        CContentBuffer* get() const { return m_content; }
        CContentBuffer* operator->() const { return m_content; }
        explicit operator bool() const { return m_content != nullptr; }

    private:
        friend class CLoadable;
        ContentLock() = default;

        // Released in the reverse order: the source's lock, the source, the loadable's lock.
        std::unique_lock<std::recursive_mutex> m_lock;
        UrlSourcePtr m_source;
        std::optional<CUrlSource::ContentLock> m_sourceLock;
        CContentBuffer* m_content = nullptr;
    };
    ContentLock LockContent();
    // Bytes loaded: the source's received bytes in states 2 and 3 while one is attached (0 in the
    // other states), else the length of the content (0 without).
    std::uint64_t GetBytesLoaded() const;

    // The creator holds the first reference; a load job holds one while its worker runs, and each
    // posted message one until it is handled or dropped. The last release deletes the item.
    void AddRef();
    void Release();
    int GetRefCount() const;

    // Reads the head of the next response from the source into the response record and notes its
    // status. False when the head went past its bound.
    bool ReadResponseHeader(CUrlSource& source);
    CHttpResponse& GetResponse() { return m_response; }
    const CHttpResponse& GetResponse() const { return m_response; }
    // Why the load failed, when known; set before the failed state, on the worker. Unknown after a
    // reset.
    LoadFailure GetFailure() const { return m_failure.load(); }
    void SetFailure(LoadFailure failure) { m_failure = failure; }
    // The status of the last response head read; 200 before any.
    int GetHttpStatus() const { return m_httpStatus.load(); }
    // A page that reports for another (the status page) takes over that one's HTTP status.
    void SetHttpStatus(int status) { m_httpStatus = status; }
    // What the heads read so far said, published for the window thread while a worker may still
    // read: the last head's Content-Type, Content-Length (-1 when it gave none) and Location, and
    // the raw header text of every head. Before any head: no type, -1 and no texts.
    struct ResponseHead {
        std::string contentType;
        std::int64_t contentLength = -1;
        std::string location;
        std::string rawHeader;
    };
    ResponseHead GetResponseHead() const;

    // The URL the item is known by, and the one actually requested (redirects and credential
    // flags change it for objects). Copies, taken under the lock.
    CUrl GetUrl() const;
    void SetUrl(const CUrl& url);
    CUrl GetRequestUrl() const;
    void SetRequestUrl(const CUrl& url);

    bool IsCancelled() const { return m_cancelled.load(); }
    bool IsWaiting() const { return m_waiting.load(); }
    // Set while the item waits for a free connection slot.
    void SetWaiting(bool waiting) { m_waiting = waiting; }
    int GetDisplayRole() const { return m_role.load(); }
    // The owner; null once the owner let go of the item (ForgetOwner).
    CPageHost* GetOwner() const { return m_owner.load(); }
    ObjectHandle GetHandle() const { return m_handle.load(); }
    // The last load status posted to the control window; -1 after a reset.
    int GetLastStatus() const { return m_lastStatus.load(); }
    void SetLastStatus(int status) { m_lastStatus = status; }
    // Stores the status as the last posted one and gives the one before. Under LockStatusPost.
    int ExchangeLastStatus(int status) { return m_lastStatus.exchange(status); }
    // Seconds since 1970 of the last use; cache trimming and queue order go by it. Window thread.
    std::int64_t GetLastAccess() const { return m_lastAccess; }
    void Touch();
    // The last use at a time of the caller's clock.
    void Touch(std::int64_t seconds) { m_lastAccess = seconds; }
    // Set once the item has left its map for the pending-release list (CLoadableMap).
    bool IsReleased() const { return m_released.load(); }
    void MarkReleased() { m_released = true; }

    // The running or finished job, or null. SetJob takes over the reference of whoever made the
    // job, its starter, and releases the one held before (CWorkerThread::Release).
    CWorkerThread* GetJob() const { return m_job; }
    void SetJob(CWorkerThread* job);

protected:
    // Only Release deletes a loadable.
    virtual ~CLoadable();

    // Keeps the source (a counted reference) as the one Load reads, for LockContent and
    // GetBytesLoaded.
    void AttachSource(CUrlSource& source);
    // Lets go of the attached source; with keepContent its content, rewound, becomes the item's.
    void DetachSource(bool keepContent);
    // Posts to the control window; false, the event and what it carries let go of at once, when
    // there is no window or it is closing.
    bool PostToControl(std::unique_ptr<platform::win::PrivateEvent> event) const;
    // Held while a status is taken, exchanged and posted: of the worker and the window thread, the
    // later then takes the status after the earlier's change, and their messages arrive in the
    // order of the changes (a status taken before a cancel is never posted after the cancel's).
    // Taken before any other lock of the item.
    std::unique_lock<std::mutex> LockStatusPost() { return std::unique_lock(m_statusLock); }
    // Sets the cancelled flag alone, for an item whose load is over but whose parts still load.
    void MarkCancelled() { m_cancelled = true; }
    // The owner is going: the item asks it nothing more. Window thread.
    void ForgetOwner() { m_owner = nullptr; }

private:
    std::atomic<int> m_state { StateConnecting };
    std::atomic<int> m_role { 1 };
    std::atomic<bool> m_cancelled { false };
    std::atomic<bool> m_waiting { false };
    std::atomic<bool> m_released { false };
    CWorkerThread* m_job = nullptr; // one reference held

    // Under m_lock.
    mutable std::recursive_mutex m_lock;
    CUrl m_url;
    CUrl m_requestUrl;
    std::unique_ptr<CContentBuffer> m_content;
    CUrlSource* m_source = nullptr; // one reference held
    ResponseHead m_head;

    CHttpResponse m_response;
    std::atomic<int> m_httpStatus { 200 };
    std::atomic<LoadFailure> m_failure { LoadFailure::Unknown };
    std::atomic<CPageHost*> m_owner;
    const std::shared_ptr<platform::win::Mailbox> m_mailbox;
    std::atomic<ObjectHandle> m_handle { 0 };
    std::int64_t m_lastAccess = 0;
    std::atomic<int> m_lastStatus { -1 };
    std::mutex m_statusLock;
    std::atomic<int> m_refCount { 1 };
};

} // namespace marvik
