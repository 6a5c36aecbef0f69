// The loadable's states and statuses, its cancel, reset and handles, and its content before, during
// and after Load.
#include "control/load/net/CMemorySource.h"
#include "control/load/tests/LoadJobTesting.h"

#include <QObject>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace marvik;

namespace {

class LoadableTest : public ::testing::Test {
protected:
    test::LoadJobHost owner;
    test::LoadableProbe probe;

    test::StubPtr NewStub() { return test::StubPtr(new test::StubLoadable(&owner, &probe)); }

    // Gives the stub the status of a response head read from the text.
    static void Answer(test::StubLoadable& stub, const std::string& response)
    {
        UrlSourcePtr source(new CMemorySource(CUrl("http://web.test/"), nullptr, response));
        source->Open(false);
        ASSERT_TRUE(stub.ReadResponseHeader(*source));
    }
};

struct StatusCase {
    int state;
    bool cancelled;
    int http;
    int status;
    bool failed;
};

const StatusCase statusCases[] = {
    // state, cancelled, HTTP status -> load status, HasFailed
    { StateConnecting, false, 200, ConnectingToHost, false },
    { StateWaiting, false, 200, WaitingForResponse, false },
    { StateLoading, false, 200, LoadingText, false },
    { StateDone, false, 200, PageIsLoaded, false },
    { StateDone, false, 404, PageIsLoaded, false },
    { StateDone, false, 401, PageLoadFailed, true },
    { StateDone, false, 407, PageLoadFailed, true },
    { StateLoading, false, 401, LoadingText, true },
    { StateFailed, false, 200, PageLoadFailed, true },
    { 5, false, 200, PageIsNotInCache, false },
    { -1, false, 200, PageIsNotInCache, false },
    // The cancelled flag wins over every state.
    { StateDone, true, 200, PageLoadCanceled, true },
    { StateFailed, true, 200, PageLoadCanceled, true },
    { StateWaiting, true, 200, PageLoadCanceled, true },
};

} // namespace

TEST_F(LoadableTest, StatusAndFailureByStateCancelAndHttpStatus)
{
    for (const StatusCase& c : statusCases) {
        SCOPED_TRACE(testing::Message()
            << "state " << c.state << " cancelled " << c.cancelled << " http " << c.http);
        test::StubPtr stub = NewStub();
        Answer(*stub, "HTTP/1.0 " + std::to_string(c.http) + " X\r\n\r\n");
        if (c.cancelled)
            stub->Cancel();
        stub->SetState(c.state);
        EXPECT_EQ(stub->GetLoadStatus(), c.status);
        EXPECT_EQ(stub->HasFailed(), c.failed);
    }
}

struct CancelCase {
    int state;
    bool waiting;
    int stateAfter;
    int statusAfter;
};

const CancelCase cancelCases[] = {
    // A running load is done, a load waiting for a slot failed; both report the cancel.
    { StateConnecting, false, StateDone, PageLoadCanceled },
    { StateWaiting, false, StateDone, PageLoadCanceled },
    { StateLoading, false, StateDone, PageLoadCanceled },
    { StateConnecting, true, StateFailed, PageLoadCanceled },
    // A load that has ended is not cancelled.
    { StateDone, false, StateDone, PageIsLoaded },
    { StateFailed, false, StateFailed, PageLoadFailed },
};

TEST_F(LoadableTest, Cancel)
{
    for (const CancelCase& c : cancelCases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " waiting " << c.waiting);
        test::StubPtr stub = NewStub();
        stub->SetState(c.state);
        stub->SetWaiting(c.waiting);
        stub->Cancel();
        EXPECT_EQ(stub->GetState(), c.stateAfter);
        EXPECT_EQ(stub->GetLoadStatus(), c.statusAfter);
        EXPECT_FALSE(stub->IsWaiting());
        // Only once: a second cancel changes nothing.
        const std::string states = stub->States();
        stub->Cancel();
        EXPECT_EQ(stub->States(), states);
    }
}

TEST_F(LoadableTest, ResetTakesANewHandleFromTheOwner)
{
    test::StubPtr first = NewStub();
    test::StubPtr second = NewStub();
    first->ResetLoadable();
    second->ResetLoadable();
    EXPECT_EQ(first->GetHandle(), 1);
    EXPECT_EQ(second->GetHandle(), 2);

    first->SetDisplayRole(3);
    first->SetDisplayRole(5);
    EXPECT_EQ(first->GetDisplayRole(), 3) << "role 5 is never stored";
    first->SetState(StateLoading);
    first->Cancel();
    first->SetWaiting(true);
    first->SetLastStatus(LoadingText);
    first->ResetLoadable();
    EXPECT_EQ(first->GetHandle(), 3);
    EXPECT_EQ(first->GetState(), StateConnecting);
    EXPECT_FALSE(first->IsCancelled());
    EXPECT_FALSE(first->IsWaiting());
    EXPECT_EQ(first->GetDisplayRole(), 1);
    EXPECT_EQ(first->GetLastStatus(), -1);
}

// While Load reads, the content and the bytes loaded are the source's; afterwards they are the
// item's own, until it gives the content away.
TEST_F(LoadableTest, ContentDuringAndAfterLoad)
{
    // A memory source that lets the test look in after every read.
    class Watched : public CMemorySource {
    public:
        Watched(std::string text, std::function<void()> look)
            : CMemorySource(CUrl("http://web.test/"), nullptr, std::move(text))
            , m_look(std::move(look))
        {
        }
        std::size_t Read(void* buffer, std::size_t count) override
        {
            const std::size_t n = CMemorySource::Read(buffer, count);
            if (n)
                m_look();
            return n;
        }

    private:
        std::function<void()> m_look;
    };

    const std::string page = test::Pattern(1000);
    test::StubPtr stub = NewStub();
    EXPECT_FALSE(stub->LockContent());
    EXPECT_EQ(stub->GetBytesLoaded(), 0u);

    // Bytes loaded and content length after each read; the first read happens in state 1.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> seen;
    UrlSourcePtr source(new Watched(page, [&] {
        const CLoadable::ContentLock content = stub->LockContent();
        seen.emplace_back(stub->GetBytesLoaded(), content ? content->GetLength() : 0);
        stub->SetState(StateLoading);
    }));
    source->Open(false);
    stub->SetState(StateWaiting);
    stub->Load(*source);
    source.reset();

    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::uint64_t { 0 }, std::uint64_t { 64 }));
    EXPECT_EQ(seen[1], std::make_pair(std::uint64_t { 128 }, std::uint64_t { 128 }));
    EXPECT_EQ(
        seen.back(), std::make_pair(std::uint64_t { page.size() }, std::uint64_t { page.size() }));
    EXPECT_EQ(stub->Body(), page);
    EXPECT_EQ(stub->GetBytesLoaded(), page.size());
    {
        const CLoadable::ContentLock content = stub->LockContent();
        ASSERT_TRUE(content);
        EXPECT_EQ(content->GetLength(), page.size());
    }
    std::unique_ptr<CContentBuffer> content = stub->DetachContent();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->GetPosition(), 0u);
    EXPECT_EQ(content->GetLength(), page.size());
    EXPECT_FALSE(stub->LockContent());
    EXPECT_EQ(stub->GetBytesLoaded(), 0u);
}

// A loadable's posts go to its owner's mailbox; without one, what a post carries is let go of at
// once.
TEST_F(LoadableTest, PostsReleaseTheirReferencesWhateverHappens)
{
    test::RecordingSeam seam;
    QObject window;
    test::LoadJobHost withWindow;
    withWindow.mailbox = std::make_shared<platform::win::Mailbox>(&window);
    test::StubPtr shown(new test::StubLoadable(&withWindow, &probe));
    test::StubPtr alone = NewStub();
    shown->posting = true;
    alone->posting = true;

    shown->SetState(StateWaiting);
    alone->SetState(StateWaiting);
    EXPECT_EQ(shown->GetRefCount(), 2) << "the queued message holds the page";
    EXPECT_EQ(alone->GetRefCount(), 1);
    auto queued = seam.Take();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->wParam(), static_cast<platform::win::WPARAM>(WaitingForResponse));
    EXPECT_EQ(queued[0]->payload<CLoadable>(), shown.get());
    queued.clear();
    EXPECT_EQ(shown->GetRefCount(), 1);

    withWindow.mailbox->close();
    shown->SetState(StateDone);
    EXPECT_EQ(shown->GetRefCount(), 1);
    EXPECT_TRUE(seam.Take().empty());
    EXPECT_EQ(probe.posted, 1);
    EXPECT_EQ(probe.refused, 2);
}
