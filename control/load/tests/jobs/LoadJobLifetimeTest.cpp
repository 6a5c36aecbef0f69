// Load jobs cancelled in every state, released while their workers run, and a control window that
// goes away under running jobs: nothing a worker touches is freed under it, no thread joins itself,
// and every reference a job or a posted message carries is released. Built into two binaries, one
// under AddressSanitizer and one under ThreadSanitizer; each gives the suites a name of its own.
#include "control/load/net/SocketGlobals.h"
#include "control/load/tests/LoadJobTesting.h"

#include <QObject>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifndef LOAD_JOB_SUITE
#define LOAD_JOB_SUITE LoadJobLifetime
#endif

using namespace marvik;
using namespace std::chrono_literals;
using testsupport::HttpStep;
using Clock = std::chrono::steady_clock;

namespace {

// A page job that notes where it was deleted.
class ProbedPageJob : public CPageLoadJob {
public:
    ProbedPageJob(const CUrl& url, CLoadable& loadable, CPageHost* owner, std::atomic<int>& deleted,
        std::atomic<bool>& deletedOffTest)
        : CPageLoadJob(url, loadable, owner)
        , m_deleted(deleted)
        , m_deletedOffTest(deletedOffTest)
        , m_testThread(std::this_thread::get_id())
    {
    }

protected:
    ~ProbedPageJob() override
    {
        m_deletedOffTest = std::this_thread::get_id() != m_testThread;
        ++m_deleted;
    }

private:
    std::atomic<int>& m_deleted;
    std::atomic<bool>& m_deletedOffTest;
    const std::thread::id m_testThread;
};

class LOAD_JOB_SUITE : public test::LoadJobTest {
protected:
    void SetUp() override
    {
        LoadJobTest::SetUp();
        SetSocketTimeout(60);
        answer
            = [this](const std::string& name) { return held.Answer(name, htonl(INADDR_LOOPBACK)); };
    }
    void TearDown() override
    {
        held.Release();
        LoadJobTest::TearDown();
    }

    // Waits until the worker is done, and says how long that took.
    static Clock::duration TimeToFinish(test::StubLoadable& stub)
    {
        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(Finished(stub));
        return Clock::now() - start;
    }

    test::HeldLookup held;
};

// A body the server sends slowly, for a minute and more.
const std::string SlowHead = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";

} // namespace

// Cancelling in each state reports PageLoadCanceled at once and ends the worker promptly, without a
// wait for the server or the socket time-out.
TEST_F(LOAD_JOB_SUITE, CancelWhileConnecting)
{
    test::StubPtr stub = NewStub();
    StartPage(*stub, "http://held.test:" + std::to_string(server.port()) + "/x");
    ASSERT_TRUE(held.WaitUntilAsked());
    EXPECT_EQ(stub->GetLoadStatus(), ConnectingToHost);
    stub->Cancel();
    EXPECT_EQ(stub->GetState(), StateDone);
    EXPECT_EQ(stub->GetLoadStatus(), PageLoadCanceled);
    held.Release();
    EXPECT_LT(TimeToFinish(*stub), 20s);
    // The open that the cancel cut short fails the load; the cancel still shows.
    EXPECT_EQ(stub->GetState(), StateFailed);
    EXPECT_EQ(stub->GetLoadStatus(), PageLoadCanceled);
    EXPECT_EQ(stub->loads.load(), 0);
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(LOAD_JOB_SUITE, CancelWhileWaitingForTheResponse)
{
    server.setScript("/silent", { HttpStep::hold() });
    test::StubPtr stub = NewStub();
    StartPage(*stub, At("web.test", "/silent"));
    ASSERT_TRUE(test::eventually([&] { return stub->GetState() == StateWaiting; }));
    EXPECT_EQ(stub->GetLoadStatus(), WaitingForResponse);
    stub->Cancel();
    // The abort may wake the worker before the cancel stores its state: the header it cut short
    // then fails the load a moment later, as an open does. Either way the cancel shows.
    EXPECT_EQ(stub->GetLoadStatus(), PageLoadCanceled);
    EXPECT_LT(TimeToFinish(*stub), 20s);
    EXPECT_TRUE(stub->GetState() == StateDone || stub->GetState() == StateFailed);
    EXPECT_EQ(stub->GetLoadStatus(), PageLoadCanceled);
    EXPECT_EQ(stub->Body(), "");
}

TEST_F(LOAD_JOB_SUITE, CancelWhileLoading)
{
    const std::string body = test::Pattern(100000);
    server.setScript("/slow", { HttpStep::send(SlowHead), HttpStep::drip(body, 10, 20ms) });
    test::StubPtr stub = NewStub();
    StartPage(*stub, At("web.test", "/slow"));
    // The window thread looks at what has arrived while the worker reads on.
    std::string seen;
    ASSERT_TRUE(test::eventually([&] {
        const CLoadable::ContentLock content = stub->LockContent();
        if (!content || content->GetLength() < 30)
            return false;
        seen.assign(content->GetLength(), '\0');
        content->Seek(0);
        seen.resize(content->Read(seen.data(), seen.size()));
        return true;
    }));
    EXPECT_EQ(seen, body.substr(0, seen.size()));
    EXPECT_EQ(stub->GetLoadStatus(), LoadingText);
    EXPECT_GT(stub->GetBytesLoaded(), 0u);
    stub->Cancel();
    EXPECT_EQ(stub->GetLoadStatus(), PageLoadCanceled);
    EXPECT_LT(TimeToFinish(*stub), 20s);
    EXPECT_EQ(stub->GetState(), StateDone);
    EXPECT_EQ(stub->GetLoadStatus(), PageLoadCanceled);
    const std::string loaded = stub->Body();
    EXPECT_LT(loaded.size(), body.size());
    EXPECT_EQ(loaded, body.substr(0, loaded.size()));
    // After the load the content is the item's own.
    EXPECT_EQ(stub->GetBytesLoaded(), loaded.size());
}

// The last release runs on the worker when the poller has let go of the page (and with it of the
// page's job) first: the page and the job are deleted there, and the thread is detached, not
// joined by itself.
TEST_F(LOAD_JOB_SUITE, LastReleaseOnTheWorker)
{
    server.setScript("/page", { HttpStep::send(SlowHead + "text"), HttpStep::close() });
    std::atomic<int> jobsDeleted { 0 };
    std::atomic<bool> deletedOffTest { false };
    test::Gate gate;
    test::StubPtr stub = NewStub();
    stub->gate = &gate;
    auto* job = new ProbedPageJob(
        CUrl(At("web.test", "/page")), *stub, &owner, jobsDeleted, deletedOffTest);
    stub->SetJob(job);
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(test::eventually([&] { return stub->Body() == "text"; }));

    stub.reset();
    EXPECT_EQ(probe.destroyed, 0) << "the worker's reference keeps the page";
    gate.Open();
    ASSERT_TRUE(test::eventually([&] { return probe.destroyed == 1 && jobsDeleted == 1; }));
    EXPECT_TRUE(deletedOffTest);
}

// Letting go of a job whose worker is stuck in a name lookup waits a bounded time and detaches the
// worker, which goes on safely on its own references and deletes the job when it ends.
TEST_F(LOAD_JOB_SUITE, ReleaseWhileTheWorkerIsBlocked)
{
    std::atomic<int> jobsDeleted { 0 };
    std::atomic<bool> deletedOffTest { false };
    test::StubPtr stub = NewStub();
    auto* job = new ProbedPageJob(CUrl("http://held.test:" + std::to_string(server.port()) + "/"),
        *stub, &owner, jobsDeleted, deletedOffTest);
    stub->SetJob(job);
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(held.WaitUntilAsked());

    constexpr auto wait = 300ms;
    job->SetStopWait(wait);
    const Clock::time_point start = Clock::now();
    stub->SetJob(nullptr);
    const Clock::duration waited = Clock::now() - start;
    EXPECT_GE(waited, wait - 50ms);
    EXPECT_LT(waited, 10s);
    EXPECT_EQ(jobsDeleted, 0) << "the worker's reference keeps the job";
    EXPECT_EQ(stub->GetRefCount(), 2) << "the worker's reference keeps the page";

    held.Release();
    ASSERT_TRUE(test::eventually([&] { return jobsDeleted == 1; }));
    EXPECT_TRUE(deletedOffTest);
    ASSERT_TRUE(test::eventually([&] { return stub->GetRefCount() == 1; }));
    // Letting go stopped the job, so the open failed.
    EXPECT_EQ(stub->GetState(), StateFailed);
    EXPECT_EQ(stub->loads.load(), 0);
}

// The control window goes away while its jobs run: what was posted before is handled or dropped
// with the window, what the jobs post afterwards is dropped at once, and every reference the
// messages carried is released, so that every page is deleted in the end.
TEST_F(LOAD_JOB_SUITE, WindowDestroyedWhileJobsRun)
{
    constexpr int jobs = 6;
    test::RecordingSeam seam;
    QObject window;
    owner.mailbox = std::make_shared<platform::win::Mailbox>(&window);
    server.setScript(
        "/slow", { HttpStep::send(SlowHead), HttpStep::drip(test::Pattern(100000), 10, 20ms) });

    std::vector<test::StubLoadable*> stubs;
    for (int i = 0; i < jobs; ++i) {
        test::StubLoadable* stub = NewStub().release();
        stub->posting = true;
        StartPage(*stub, At("web.test", "/slow"));
        stubs.push_back(stub);
    }
    // The window thread handles what arrives until every page is loading.
    int handled = 0;
    const auto loading = [&] {
        return std::all_of(stubs.begin(), stubs.end(),
            [](test::StubLoadable* stub) { return stub->GetBytesLoaded() > 0; });
    };
    ASSERT_TRUE(test::eventually([&] {
        for (auto& event : seam.Take()) {
            EXPECT_EQ(event->message(), test::StatusMessage);
            EXPECT_NE(event->payload<CLoadable>(), nullptr);
            ++handled;
        }
        return loading();
    }));
    handled += static_cast<int>(seam.Take().size());
    EXPECT_GE(handled, 3 * jobs); // states 0, 1 and 2 of each

    // The window closes its mailbox when it starts closing; Qt drops what is still queued for it.
    owner.mailbox->close();
    seam.receiverGone = true;
    seam.Take().clear();
    // The control stops its loads and lets go of its pages; the jobs are released without a wait.
    for (test::StubLoadable* stub : stubs) {
        stub->Cancel();
        stub->GetJob()->SetStopWait(0ms);
        stub->SetJob(nullptr);
        stub->Release();
    }
    ASSERT_TRUE(test::eventually([&] { return probe.destroyed == jobs; }));
    EXPECT_EQ(seam.lateArrivals, 0) << "a post reached the window after it was gone";
    EXPECT_GE(probe.refused, jobs) << "the cancels posted after the window was gone";
}

// A hundred jobs of both kinds against quick, slow, silent and redirecting targets, cancelled at
// random moments while the window thread looks at their content.
TEST_F(LOAD_JOB_SUITE, HundredJobsCancelledAtRandomMoments)
{
    constexpr int count = 100;
    server.setScript("/quick", { HttpStep::send(SlowHead + "quick"), HttpStep::close() });
    server.setScript(
        "/slow", { HttpStep::send(SlowHead), HttpStep::drip(test::Pattern(50000), 100, 10ms) });
    server.setScript("/silent", { HttpStep::hold() });
    server.setScript("/moved",
        { HttpStep::send("HTTP/1.0 302 Found\r\nLocation: /quick\r\n\r\n"), HttpStep::close() });
    const std::string targets[] = { "/quick", "/slow", "/silent", "/moved" };

    std::mt19937 random(20240601);
    std::vector<test::StubPtr> stubs;
    for (int i = 0; i < count; ++i) {
        test::StubPtr stub = NewStub();
        const CUrl url(At("web.test", targets[random() % 4]));
        if (i % 2)
            Start<CObjectLoadJob>(*stub, url);
        else
            Start<CPageLoadJob>(*stub, url);
        stubs.push_back(std::move(stub));
    }
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (int i : order) {
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        test::StubLoadable& stub = *stubs[i];
        stub.GetBytesLoaded();
        if (const CLoadable::ContentLock content = stub.LockContent())
            content->GetLength();
        stub.Cancel();
        if (stub.IsCancelled()) {
            EXPECT_EQ(stub.GetLoadStatus(), PageLoadCanceled);
        }
    }
    for (test::StubPtr& stub : stubs) {
        ASSERT_TRUE(Finished(*stub));
        EXPECT_TRUE(stub->IsCancelled() || stub->GetLoadStatus() == PageIsLoaded);
        EXPECT_EQ(stub->GetRefCount(), 1);
        stub->SetJob(nullptr);
    }
    stubs.clear();
    EXPECT_EQ(probe.destroyed, count);
}
