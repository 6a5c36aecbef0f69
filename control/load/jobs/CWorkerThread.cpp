#include "control/load/jobs/CWorkerThread.h"

#include "control/load/jobs/CLoadable.h"
#include "control/load/jobs/WorkerEnds.h"
#include "control/load/net/CHttpResponse.h"
#include "control/load/net/CUrlSource.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <system_error>
#include <utility>

namespace marvik {
namespace {

// How much nicer than its starter a worker runs: one step below normal.
constexpr int BelowNormal = 1;
// The exit code of a job whose thread could not be made.
constexpr int NotStarted = 1;

// The job whose worker this thread is, while its entry runs.
thread_local const CWorkerThread* t_runningJob = nullptr;

void LowerPriority()
{
    const pid_t thread = gettid();
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    if (nice == -1 && errno != 0)
        return;
    setpriority(PRIO_PROCESS, static_cast<id_t>(thread), nice + BelowNormal);
}

} // namespace

// Whether the worker has finished, and how: shared by the job and its thread, so that the thread
// can say so after it has let go of the job.
struct CWorkerThread::Completion {
    std::mutex lock;
    std::condition_variable ended;
    int exitCode = StillActive;

    void Finish(int code)
    {
        std::lock_guard guard(lock);
        exitCode = code;
        ended.notify_all();
    }
    int ExitCode()
    {
        std::lock_guard guard(lock);
        return exitCode;
    }
    bool WaitFor(std::chrono::milliseconds wait)
    {
        std::unique_lock guard(lock);
        return ended.wait_for(guard, wait, [this] { return exitCode != StillActive; });
    }
};

// The source of a request as the job's current source, for Cancel, for as long as it is in use.
class CWorkerThread::SourceInUse {
public:
    SourceInUse(CWorkerThread& job, CUrlSource& source)
        : m_job(job)
    {
        m_job.SetCurrentSource(&source);
    }
    ~SourceInUse() { m_job.SetCurrentSource(nullptr); }
    SourceInUse(const SourceInUse&) = delete;
    SourceInUse& operator=(const SourceInUse&) = delete;

private:
    CWorkerThread& m_job;
};

CWorkerThread::CWorkerThread(const CUrl& url, CLoadable& loadable, CPageHost* owner)
    : m_url(url)
    , m_loadable(&loadable)
    , m_owner(owner)
    , m_completion(std::make_shared<Completion>())
{
}

CWorkerThread::~CWorkerThread()
{
    if (t_runningJob != this) {
        StopThread();
        return;
    }
    std::lock_guard guard(m_threadLock);
    if (m_thread.joinable())
        m_thread.detach();
}

bool CWorkerThread::Start()
{
    m_host.TakeFrom(m_owner);
    m_loadable->AddRef();
    m_refCount.fetch_add(1, std::memory_order_relaxed);
    try {
        std::thread thread
            = Launch([this, completion = m_completion] { ThreadEntry(this, completion); });
        std::lock_guard guard(m_threadLock);
        m_thread = std::move(thread);
        return true;
    } catch (const std::system_error&) {
        m_loadable->SetState(StateFailed);
        std::exchange(m_loadable, nullptr)->Release();
        m_refCount.fetch_sub(1, std::memory_order_relaxed);
        m_completion->Finish(NotStarted);
        return false;
    }
}

std::thread CWorkerThread::Launch(std::function<void()> entry)
{
    return std::thread(std::move(entry));
}

void CWorkerThread::ThreadEntry(CWorkerThread* job, const std::shared_ptr<Completion>& completion)
{
    LowerPriority();
    t_runningJob = job;
    CLoadable* loadable = job->m_loadable;
    try {
        job->Run();
    } catch (...) {
        // Failures of loading end in the failed state; nothing may leave the thread.
        loadable->SetState(StateFailed);
    }
    job->m_loadable = nullptr;
    loadable->Release();
    job->Release();
    t_runningJob = nullptr;
    // Last: the job may be gone by now, the record is the thread's own too.
    completion->Finish(0);
    WorkerEnds::Signal();
}

void CWorkerThread::Cancel()
{
    m_cancelled = true;
    UrlSourcePtr source;
    {
        std::lock_guard guard(m_sourceLock);
        if (m_source) {
            m_source->AddRef();
            source.reset(m_source);
        }
    }
    if (source)
        source->Abort();
}

bool CWorkerThread::HasFinished() const
{
    return m_completion->ExitCode() != StillActive;
}

int CWorkerThread::GetExitCode()
{
    const int code = m_completion->ExitCode();
    if (code == StillActive)
        return code;
    std::thread thread;
    {
        std::lock_guard guard(m_threadLock);
        thread = std::move(m_thread);
    }
    if (thread.joinable())
        thread.join();
    return code;
}

void CWorkerThread::Release()
{
    // Off the worker only the starter releases: with its reference goes its hold on the thread.
    if (t_runningJob != this)
        StopThread();
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void CWorkerThread::StopThread()
{
    std::thread thread;
    {
        std::lock_guard guard(m_threadLock);
        thread = std::move(m_thread);
    }
    if (!thread.joinable())
        return;
    if (m_completion->ExitCode() == StillActive)
        Cancel();
    if (m_completion->WaitFor(m_stopWait))
        thread.join();
    else
        thread.detach();
}

void CWorkerThread::SetCurrentSource(CUrlSource* source)
{
    {
        std::lock_guard guard(m_sourceLock);
        m_source = source;
    }
    // A cancel that came before the source was current did not reach it.
    if (source && m_cancelled)
        source->Abort();
}

bool CWorkerThread::Request(CUrlSource& source, CUrl& url, bool earlyReturn)
{
    CLoadable& loadable = GetLoadable();
    const SourceInUse inUse(*this, source);
    if (!source.Open(earlyReturn) || !source.IsOk() || IsCancelled()) {
        loadable.SetState(StateFailed);
        return false;
    }
    loadable.SetState(StateWaiting);
    // A head past its bound, or cut off, is no response to act on.
    if (!loadable.ReadResponseHeader(source)) {
        Fail(loadable, LoadFailure::HeadTooLong);
        return false;
    }
    if (loadable.GetResponse().cut) {
        Fail(loadable, LoadFailure::HeadCut);
        return false;
    }
    switch (Decide(loadable.GetResponse(), url)) {
    case Next::Again:
        return true;
    case Next::Fail:
        Fail(loadable, LoadFailure::RedirectRefused);
        return false;
    case Next::Load:
        break;
    }
    loadable.SetState(StateLoading);
    loadable.Load(source);
    return false;
}

CWorkerThread::Next CWorkerThread::Decide(const CHttpResponse& response, CUrl& url) const
{
    const int status = response.status;
    const CRequestSettings& settings = m_host.Settings();
    if (status >= 300 && status <= 302) {
        // Without a Location there is nowhere else to go: the response is the page.
        if (response.location.empty())
            return Next::Load;
        const CUrl requested = url;
        url.Parse(response.location, &requested);
        if (requested.method == CUrl::MethodHead)
            url.method = CUrl::MethodHead;
        // Only to http: a server must not make the control read local files or internal pages.
        return (url.flags & CUrl::FlagHttp) ? Next::Again : Next::Fail;
    }
    if (status == 407 && !(url.flags & CUrl::FlagProxyAuthorization)) {
        url.flags |= CUrl::FlagProxyAuthorization;
        return settings.ProxyCredentials.empty() ? Next::Load : Next::Again;
    }
    if (status == 401 && !(url.flags & CUrl::FlagAuthorization)) {
        url.flags |= CUrl::FlagAuthorization;
        return CredentialsFor(settings, url).empty() ? Next::Load : Next::Again;
    }
    return Next::Load;
}

void CWorkerThread::Fail(CLoadable& loadable, LoadFailure failure)
{
    loadable.SetFailure(failure);
    loadable.SetState(StateFailed);
}

bool CWorkerThread::AnotherPass(int& passes)
{
    if (IsCancelled())
        return false;
    if (++passes <= MaxExtraPasses)
        return true;
    GetLoadable().SetState(StateFailed);
    return false;
}

} // namespace marvik
