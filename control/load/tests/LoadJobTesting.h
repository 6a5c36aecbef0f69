#pragma once

#include "control/load/jobs/CLoadable.h"
#include "control/load/jobs/CObjectLoadJob.h"
#include "control/load/jobs/CPageLoadJob.h"
#include "control/load/tests/HttpTesting.h"
#include "platform/win/Mailbox.h"
#include "platform/win/PostSeam.h"
#include "platform/win/PrivateEvent.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace marvik::test {

// The page-status message the stub posts, with its status and a reference to itself.
constexpr unsigned StatusMessage = platform::win::WM_USER + 0xDD;

// What the stubs of one test share: how many were deleted, on which thread the last went, and how
// their posts fared.
struct LoadableProbe {
    std::atomic<int> destroyed { 0 };
    std::atomic<int> posted { 0 };
    std::atomic<int> refused { 0 };
};

// A gate that Load waits at until the test opens it.
class Gate {
public:
    void Open()
    {
        std::lock_guard guard(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    void Pass()
    {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [this] { return m_open; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
};

// A name whose lookup waits until the test lets it go, as a slow name server would.
class HeldLookup {
public:
    std::optional<uint32_t> Answer(const std::string& name, std::optional<uint32_t> address)
    {
        if (name != "held.test")
            return address;
        std::unique_lock guard(m_lock);
        m_asked = true;
        m_changed.notify_all();
        m_changed.wait(guard, [this] { return m_released; });
        return address;
    }
    bool WaitUntilAsked()
    {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(30), [this] { return m_asked; });
    }
    void Release()
    {
        std::lock_guard guard(m_lock);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_asked = false;
    bool m_released = false;
};

// A loadable that records what the job does to it: the states it is given, whether it was told it
// is a media page, and the body its Load drains from the source (kept attached while it reads, so
// that LockContent and GetBytesLoaded see the source). With posting on, each state change posts a
// status message holding a reference to the stub, as pages and objects do.
class StubLoadable : public CLoadable {
public:
    StubLoadable(CPageHost* owner, LoadableProbe* probe = nullptr)
        : CLoadable(owner)
        , m_probe(probe)
    {
    }

    void Load(CUrlSource& source) override
    {
        ++loads;
        loadNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        AttachSource(source);
        char piece[64];
        for (std::size_t n; (n = source.Read(piece, sizeof piece)) != 0;) {
            std::lock_guard guard(m_lock);
            m_body.append(piece, n);
        }
        if (gate)
            gate->Pass();
        DetachSource(true);
        SetState(StateDone);
    }

    void MarkMediaPage() override { mediaPage = true; }

    void SetState(int state) override
    {
        CLoadable::SetState(state);
        {
            std::lock_guard guard(m_lock);
            m_states += m_states.empty() ? "" : " ";
            m_states += std::to_string(state);
        }
        if (!posting)
            return;
        AddRef();
        auto event = std::make_unique<platform::win::PrivateEvent>(
            StatusMessage, static_cast<platform::win::WPARAM>(GetLoadStatus()));
        event->setReference<CLoadable>(this);
        if (m_probe)
            ++(PostToControl(std::move(event)) ? m_probe->posted : m_probe->refused);
        else
            PostToControl(std::move(event));
    }

    std::string Body() const
    {
        std::lock_guard guard(m_lock);
        return m_body;
    }
    // The states set so far, in order, separated by blanks.
    std::string States() const
    {
        std::lock_guard guard(m_lock);
        return m_states;
    }

    std::atomic<int> loads { 0 };
    std::atomic<int> loadNice { 0 }; // the nice value of the thread that ran Load
    std::atomic<bool> mediaPage { false };
    std::atomic<bool> posting { false };
    Gate* gate = nullptr; // set before the job starts

protected:
    ~StubLoadable() override
    {
        if (m_probe)
            ++m_probe->destroyed;
    }

private:
    LoadableProbe* m_probe;
    mutable std::mutex m_lock;
    std::string m_body;
    std::string m_states;
};

// Releases a loadable when it goes out of scope.
struct LoadableRelease {
    void operator()(CLoadable* loadable) const
    {
        if (loadable)
            loadable->Release();
    }
};
using StubPtr = std::unique_ptr<StubLoadable, LoadableRelease>;

// The control as the jobs see it: the HTTP test host, with a mailbox when a test gives one.
class LoadJobHost : public HttpPageHost {
public:
    std::shared_ptr<platform::win::Mailbox> mailbox;

    std::shared_ptr<platform::win::Mailbox> GetMailbox() const override { return mailbox; }
};

// Keeps what mailboxes post in a queue of its own, in place of Qt's, which is not built for
// ThreadSanitizer. Installed for as long as it lives.
class RecordingSeam final : public platform::win::PostSeam {
public:
    RecordingSeam()
        : m_previous(platform::win::setPostSeam(this))
    {
    }
    ~RecordingSeam() override { platform::win::setPostSeam(m_previous); }

    void post(QObject*, std::unique_ptr<platform::win::PrivateEvent> event) override
    {
        if (receiverGone)
            ++lateArrivals;
        std::lock_guard guard(m_lock);
        m_queue.push_back(std::move(event));
    }
    // Takes what arrived so far.
    std::vector<std::unique_ptr<platform::win::PrivateEvent>> Take()
    {
        std::lock_guard guard(m_lock);
        return std::exchange(m_queue, {});
    }

    std::atomic<bool> receiverGone { false };
    std::atomic<int> lateArrivals { 0 };

private:
    platform::win::PostSeam* m_previous;
    std::mutex m_lock;
    std::vector<std::unique_ptr<platform::win::PrivateEvent>> m_queue;
};

// Load jobs against the scripted server, polled by hand as the window thread's timer polls them.
class LoadJobTest : public HttpTest {
protected:
    LoadJobHost owner;
    LoadableProbe probe;

    StubPtr NewStub() { return StubPtr(new StubLoadable(&owner, &probe)); }

    // Makes the job for the stub, gives the stub the starter's reference and starts it.
    template <class Job> CWorkerThread* Start(StubLoadable& stub, const CUrl& url)
    {
        auto* job = new Job(url, stub, &owner);
        stub.SetJob(job);
        job->Start();
        return job;
    }
    CWorkerThread* StartPage(StubLoadable& stub, const std::string& url)
    {
        return Start<CPageLoadJob>(stub, CUrl(url));
    }

    // Polls the stub's job until its worker has finished; false when it has not within the limit.
    static bool Finished(StubLoadable& stub)
    {
        CWorkerThread* job = stub.GetJob();
        return job
            && eventually([job] { return job->GetExitCode() != CWorkerThread::StillActive; });
    }
};

} // namespace marvik::test
