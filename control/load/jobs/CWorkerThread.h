#pragma once

#include "control/load/jobs/CJobHost.h"
#include "control/load/jobs/LoadStates.h"
#include "control/url/CUrl.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace marvik {

class CHttpResponse;
class CLoadable;
class CPageHost;
class CUrlSource;

// A load job: fetches the URL of one loadable on a worker thread of its own. Run (of each kind of
// job) opens the source, reads the response head, follows redirects, retries once with credentials
// after a 401 and a 407, and hands the source to the loadable's Load. The window thread never waits
// for a job: it polls GetExitCode from its timer.
//
// Lifetime. A job has two holders: its starter, which keeps the reference the job is made with (in
// the loadable's job field), and its worker, which Start gives a reference of its own together with
// everything the worker touches: the loadable, a copy of the owner's request settings, its cookie
// jar and its mailbox (CJobHost). The worker never reads the owner or the control window. The
// starter lets go of the thread when it releases its reference: a finished worker is joined; a
// running one has its current source aborted, is waited for up to the stop wait, and is joined when
// it ended meanwhile, else detached (a name lookup cannot be interrupted); it then runs on alone on
// its own references, and its release, the last, deletes the job on the worker, which detaches and
// never joins itself. Other code holds no job references.
//
// Threads. Cancel may come from any thread while the worker runs: the current source sits behind a
// small lock, Cancel aborts it through a counted reference taken under that lock, and the worker
// clears it under the same lock before it releases the source.
class CWorkerThread {
public:
    // The exit code of a worker that has not finished.
    static constexpr int StillActive = 259;
    // Redirects and credential retries after the first request: at most 17 requests in all.
    static constexpr int MaxExtraPasses = 16;
    static constexpr std::chrono::milliseconds DefaultStopWait { 5000 };

    // Copies the URL; the job holds the reference it is made with (its starter's) and no thread.
    CWorkerThread(const CUrl& url, CLoadable& loadable, CPageHost* owner);
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // Takes the worker's references and starts the worker at a lower priority. Once only. When no
    // thread can be made, the load fails (state 4), the references go again and false returns.
    bool Start();
    // Stops the job after its current step: marks it cancelled and aborts the current source.
    void Cancel();
    bool IsCancelled() const { return m_cancelled.load(); }
    // StillActive while the worker runs; once it has finished, joins it (at once: it has nothing
    // left to do) and gives its exit code. Window thread.
    int GetExitCode();
    // Whether the worker has finished (or never started); any thread, and it joins nothing.
    bool HasFinished() const;
    // How long releasing the starter's reference waits for a running worker; a control that is
    // closing waits in its own rounds and gives 0.
    void SetStopWait(std::chrono::milliseconds wait) { m_stopWait = wait; }
    // Drops a reference; the starter's also lets go of the thread (see above). The last deletes.
    void Release();

protected:
    // Only Release deletes a job.
    virtual ~CWorkerThread();

    // The job's work, on the worker.
    virtual void Run() = 0;
    // Starts a thread that runs entry. Throws std::system_error when the system makes none.
    virtual std::thread Launch(std::function<void()> entry);

    // For Run: the job's URL, the loadable, and the host that stands in for the owner.
    const CUrl& GetUrl() const { return m_url; }
    CLoadable& GetLoadable() const { return *m_loadable; }
    CPageHost* GetHost() { return &m_host; }

    // One request with the source made for url: opens it (early return: hand out pieces as they
    // arrive), reads the response head and decides. True when another pass is to follow, with url
    // changed for it (a redirect's target, a credential flag); otherwise the body has gone to Load
    // (state 2) or the load failed (state 4). Credentials answer a 401 only on the site they were
    // given for (CredentialsFor).
    bool Request(CUrlSource& source, CUrl& url, bool earlyReturn);
    // After a request that asks for another pass: false when the job was cancelled, or when the
    // passes are used up, which fails the load (state 4).
    bool AnotherPass(int& passes);

private:
    enum class Next { Load, Again, Fail };
    struct Completion;
    class SourceInUse;

    Next Decide(const CHttpResponse& response, CUrl& url) const;
    // The failed state, with what is known of why.
    static void Fail(CLoadable& loadable, LoadFailure failure);
    void SetCurrentSource(CUrlSource* source);
    // What releasing the starter's reference does: joins a finished worker, or aborts, waits and
    // detaches.
    void StopThread();
    static void ThreadEntry(CWorkerThread* job, const std::shared_ptr<Completion>& completion);

    std::atomic<bool> m_cancelled { false };
    std::mutex m_sourceLock;
    CUrlSource* m_source = nullptr; // under m_sourceLock; borrowed from Run
    const CUrl m_url;
    CLoadable* m_loadable; // one reference held from Start until the worker ends
    CPageHost* const m_owner; // read on the window thread only, by Start
    CJobHost m_host;
    std::mutex m_threadLock;
    std::thread m_thread; // under m_threadLock
    const std::shared_ptr<Completion> m_completion;
    std::chrono::milliseconds m_stopWait = DefaultStopWait;
    std::atomic<int> m_refCount { 1 };
};

} // namespace marvik
