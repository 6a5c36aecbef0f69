/*
 * Keeps the state, content and lifetime of one loaded item while a worker fills it and the window
 * thread watches. During a load the bytes belong to the attached source; DetachSource can move
 * them into the item, from where DetachContent hands them on. The atomic state, the cancelled flag
 * and the HTTP status together give the load status. References are counted, and the last Release
 * deletes the item along with its job reference, content and source.
 */
#include "control/load/jobs/CLoadable.h"

#include "control/load/jobs/CWorkerThread.h"
#include "platform/win/Mailbox.h"
#include "platform/win/PrivateEvent.h"

#include <ctime>
#include <utility>

namespace marvik {

CLoadable::CLoadable(CPageHost* owner)
    : m_owner(owner)
    , m_mailbox(owner ? owner->GetMailbox() : nullptr)
{
    Touch();
}

CLoadable::~CLoadable()
{
    ReleaseJobAndContent();
    if (m_source)
        m_source->Release();
}

// A 401 or 407 counts as failed as soon as its head has been read, even while GetLoadStatus still
// reports a load in progress.
bool CLoadable::HasFailed() const
{
    const int status = GetLoadStatus();
    const int http = GetHttpStatus();
    return status == PageLoadFailed || status == PageLoadCanceled || http == 401 || http == 407;
}

void CLoadable::SetState(int state)
{
    m_state = state;
}

int CLoadable::GetState() const
{
    return m_state.load();
}

void CLoadable::Cancel()
{
    const int state = GetState();
    if (state < StateConnecting || state > StateLoading || m_cancelled)
        return;
    if (m_job)
        m_job->Cancel();
    // The flag goes up before the state changes, so an overriding SetState that asks for the load
    // status already gets PageLoadCanceled.
    m_cancelled = true;
    SetState(m_waiting.exchange(false) ? StateFailed : StateDone);
}

int CLoadable::GetLoadStatus() const
{
    if (m_cancelled)
        return PageLoadCanceled;
    switch (GetState()) {
    case StateConnecting:
        return ConnectingToHost;
    case StateWaiting:
        return WaitingForResponse;
    case StateLoading:
        return LoadingText;
    // Other HTTP errors still count as loaded: a 404 gives PageIsLoaded, a 401 PageLoadFailed.
    case StateDone: {
        const int http = GetHttpStatus();
        return http == 401 || http == 407 ? PageLoadFailed : PageIsLoaded;
    }
    case StateFailed:
        return PageLoadFailed;
    default:
        return PageIsNotInCache;
    }
}

void CLoadable::SetDisplayRole(int role)
{
    if (role != 5)
        m_role = role;
}

std::string CLoadable::GetKey() const
{
    std::lock_guard lock(m_lock);
    return m_url.GetKey();
}

void CLoadable::ResetLoadable()
{
    {
        std::lock_guard lock(m_lock);
        if (CUrlSource* source = std::exchange(m_source, nullptr))
            source->Release();
        m_content.reset();
    }
    SetJob(nullptr);
    // Written directly instead of through SetState, so a subclass's override does not run for a
    // reset.
    m_state = StateConnecting;
    m_failure = LoadFailure::Unknown;
    m_cancelled = false;
    m_waiting = false;
    m_role = 1;
    m_lastStatus = -1;
    CPageHost* owner = m_owner.load();
    m_handle = owner ? owner->NewObjectHandle() : 0;
}

void CLoadable::ReleaseJobAndContent()
{
    SetJob(nullptr);
    std::lock_guard lock(m_lock);
    m_content.reset();
}

std::unique_ptr<CContentBuffer> CLoadable::DetachContent()
{
    std::lock_guard lock(m_lock);
    if (m_content)
        m_content->Seek(0);
    // The move leaves the item's pointer null, so a second call returns null.
    return std::move(m_content);
}

CLoadable::ContentLock CLoadable::LockContent()
{
    ContentLock guard;
    guard.m_lock = std::unique_lock(m_lock);
    if (!m_source) {
        guard.m_content = m_content.get();
        return guard;
    }
    // The reference is counted before the guard's pointer takes it over, because that pointer
    // releases it when the guard ends.
    m_source->AddRef();
    guard.m_source.reset(m_source);
    guard.m_sourceLock.emplace(m_source->LockContent());
    guard.m_content = guard.m_sourceLock->get();
    return guard;
}

std::uint64_t CLoadable::GetBytesLoaded() const
{
    std::lock_guard lock(m_lock);
    if (!m_source)
        return m_content ? m_content->GetLength() : 0;
    const int state = GetState();
    return state == StateLoading || state == StateDone ? m_source->GetBytesReceived() : 0;
}

void CLoadable::AddRef()
{
    // Relaxed order is enough because the caller already holds a reference; Release uses
    // acquire-release so that the deleting thread sees what the others wrote before letting go.
    m_refCount.fetch_add(1, std::memory_order_relaxed);
}

void CLoadable::Release()
{
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

int CLoadable::GetRefCount() const
{
    return m_refCount.load();
}

bool CLoadable::ReadResponseHeader(CUrlSource& source)
{
    // Reading runs without the lock, so the window thread is not held up by a slow source; only
    // the copying into the published head is locked. The head is published even when the read
    // returns false.
    const bool read = m_response.ReadHeader(source);
    m_httpStatus = m_response.status;
    std::lock_guard lock(m_lock);
    m_head.contentType = m_response.contentType;
    m_head.contentLength = m_response.contentLengthGiven ? m_response.contentLength : -1;
    m_head.location = m_response.location;
    m_head.rawHeader = m_response.rawHeader;
    return read;
}

CLoadable::ResponseHead CLoadable::GetResponseHead() const
{
    std::lock_guard lock(m_lock);
    return m_head;
}

CUrl CLoadable::GetUrl() const
{
    std::lock_guard lock(m_lock);
    return m_url;
}

void CLoadable::SetUrl(const CUrl& url)
{
    std::lock_guard lock(m_lock);
    m_url = url;
}

CUrl CLoadable::GetRequestUrl() const
{
    std::lock_guard lock(m_lock);
    return m_requestUrl;
}

void CLoadable::SetRequestUrl(const CUrl& url)
{
    std::lock_guard lock(m_lock);
    m_requestUrl = url;
}

void CLoadable::Touch()
{
    m_lastAccess = static_cast<std::int64_t>(std::time(nullptr));
}

void CLoadable::SetJob(CWorkerThread* job)
{
    if (CWorkerThread* old = std::exchange(m_job, job))
        old->Release();
}

void CLoadable::AttachSource(CUrlSource& source)
{
    // Counted before the old source is released, so attaching the source already held cannot drop
    // its last reference.
    source.AddRef();
    std::lock_guard lock(m_lock);
    if (CUrlSource* old = std::exchange(m_source, &source))
        old->Release();
}

void CLoadable::DetachSource(bool keepContent)
{
    // Declared before the lock and therefore destroyed after it: the source's reference is
    // released once the item's lock is free.
    UrlSourcePtr source;
    std::lock_guard lock(m_lock);
    source.reset(std::exchange(m_source, nullptr));
    // Under the lock, so that LockContent finds the bytes either in the source or in the item.
    if (source && keepContent)
        m_content = source->Detach();
}

bool CLoadable::PostToControl(std::unique_ptr<platform::win::PrivateEvent> event) const
{
    if (!m_mailbox)
        return false;
    return m_mailbox->post(std::move(event));
}

} // namespace marvik
