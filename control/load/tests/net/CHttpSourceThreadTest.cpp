// HTTP sources read by a load thread while the window thread aborts them. Built also under
// ThreadSanitizer.
#include "control/load/net/CContentBuffer.h"
#include "control/load/net/SocketGlobals.h"
#include "control/load/tests/HttpTesting.h"
#include "testsupport/LoopbackListener.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace marvik;
using testsupport::HttpStep;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

class CHttpSourceThreads : public test::HttpTest {
protected:
    // What the load thread saw of one source.
    struct Load {
        std::atomic<bool> opened { false };
        std::atomic<pid_t> thread { 0 };
        std::atomic<bool> done { false };
        bool headRead = false;
        std::string body;
        Clock::duration reading {};
    };

    // Opens, reads the head and reads the body to its end on a thread of its own.
    std::thread StartLoad(CUrlSource& source, Load& load)
    {
        return std::thread([&] {
            load.thread = gettid();
            if (!source.Open(true)) {
                load.done = true;
                return;
            }
            load.opened = true;
            CHttpResponse response;
            load.headRead = response.ReadHeader(source);
            const Clock::time_point start = Clock::now();
            load.body = test::ReadAll(source);
            load.reading = Clock::now() - start;
            load.done = true;
        });
    }
};

} // namespace

TEST_F(CHttpSourceThreads, AbortEndsABodyWithoutEnd)
{
    server.setScript("/stream",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n"),
            HttpStep::sendForever("0123456789") });
    UrlSourcePtr source = Source(CUrl(At("web.test", "/stream")));
    Load load;
    std::thread loader = StartLoad(*source, load);
    ASSERT_TRUE(test::eventually([&] { return source->GetBytesReceived() > 100000 || load.done; }));
    source->Abort();
    loader.join();
    EXPECT_TRUE(load.headRead);
    EXPECT_GT(load.body.size(), 100000u);
    for (std::size_t i = 0; i < load.body.size(); ++i)
        ASSERT_EQ(load.body[i], '0' + static_cast<char>(i % 10)) << i;
    EXPECT_TRUE(source->IsAborted());
    EXPECT_FALSE(source->IsOk());
    // An abort is no loss of data the server sent.
    EXPECT_FALSE(source->IsBroken());
    source.reset();
    EXPECT_TRUE(server.waitForOpenConnections(0));
}

// The worker receives straight into the content while the window thread looks at it: in memory,
// across the spill point, and in the spill file.
TEST_F(CHttpSourceThreads, TheWindowThreadSeesConsistentContentWhileTheBodyArrives)
{
    const std::string body = test::Pattern(CContentBuffer::MemoryLimit * 3 + 777);
    const std::string head
        = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    // The body comes in parts, each once the window thread has looked again, so that looks and
    // receives overlap however the threads are scheduled.
    constexpr std::size_t Parts = 8;
    const std::size_t part = body.size() / Parts + 1;
    testsupport::HttpScript script { HttpStep::send(head) };
    for (std::size_t i = 0; i < Parts; ++i) {
        script.push_back(HttpStep::await(static_cast<int>(i + 1)));
        script.push_back(HttpStep::send(body.substr(i * part, part)));
    }
    server.setScript("/big", script);
    UrlSourcePtr source = Source(CUrl(At("web.test", "/big")));
    Load load;
    std::thread loader = StartLoad(*source, load);

    const std::string whole = head + body;
    int wrong = 0;
    int looks = 0;
    std::string seen;
    while (!load.done) {
        // Before the head is read, the content holds the head too.
        if (source->GetBytesReceived() > whole.size())
            ++wrong;
        {
            const CUrlSource::ContentLock content = source->LockContent();
            ASSERT_TRUE(content);
            const std::uint64_t position = content->GetPosition();
            seen.resize(content->GetLength());
            content->Seek(0);
            seen.resize(content->Read(seen.data(), seen.size()));
            if (seen.size() != content->GetLength()
                || (whole.compare(0, seen.size(), seen) != 0
                    && body.compare(0, seen.size(), seen) != 0))
                ++wrong;
            content->Seek(position);
        }
        ++looks;
        server.goOn();
    }
    loader.join();

    EXPECT_EQ(wrong, 0);
    EXPECT_GT(looks, static_cast<int>(Parts));
    EXPECT_TRUE(load.headRead);
    EXPECT_EQ(load.body, body);
    EXPECT_FALSE(source->IsBroken());
    EXPECT_EQ(source->GetBytesReceived(), body.size());
    std::unique_ptr<CContentBuffer> content = source->Detach();
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->IsSpilled());
    std::string stored(body.size(), '\0');
    stored.resize(content->Read(stored.data(), stored.size()));
    EXPECT_EQ(stored, body);
}

TEST_F(CHttpSourceThreads, AbortEndsAReceiveThatWaitsForTheServer)
{
    SetSocketTimeout(60);
    server.setScript("/held",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n"), HttpStep::hold() });
    UrlSourcePtr source = Source(CUrl(At("web.test", "/held")));
    Load load;
    std::thread loader = StartLoad(*source, load);
    ASSERT_TRUE(test::eventually([&] { return load.opened.load(); }));
    // An abort before the receive must end it as well; waiting for the call only makes this test
    // meet the case it is about.
    test::eventually([&] { return test::blockedIn(load.thread, SYS_recvfrom); });
    source->Abort();
    loader.join();
    EXPECT_TRUE(load.headRead);
    EXPECT_EQ(load.body, "");
    EXPECT_LT(load.reading, 20s);
    EXPECT_TRUE(source->IsAborted());
    EXPECT_FALSE(source->IsOk());
}

TEST_F(CHttpSourceThreads, AbortEndsAPendingConnect)
{
    SetSocketTimeout(60);
    testsupport::LoopbackListener full(testsupport::LoopbackListener::Listening, 0);
    ASSERT_TRUE(full.fillBacklog());
    UrlSourcePtr source = Source(CUrl("http://web.test:" + std::to_string(full.port()) + "/"));
    Load load;
    const Clock::time_point start = Clock::now();
    std::thread loader = StartLoad(*source, load);
    test::eventually([&] {
        return test::blockedIn(load.thread, SYS_poll) || test::blockedIn(load.thread, SYS_ppoll);
    });
    source->Abort();
    loader.join();
    EXPECT_FALSE(load.opened);
    EXPECT_LT(Clock::now() - start, 20s);
    EXPECT_FALSE(source->IsOk());
}

TEST_F(CHttpSourceThreads, AnAbortBeforeOpenSendsNothing)
{
    server.setScript("/page.htm", { HttpStep::send("HTTP/1.0 200 OK\r\n\r\npage") });
    UrlSourcePtr source = Source(CUrl(At("web.test", "/page.htm")));
    std::thread window([&] { source->Abort(); });
    window.join();
    EXPECT_FALSE(source->Open(true));
    EXPECT_EQ(server.connectionCount(), 0);
}

// Requests on several load threads share the flag that proxy credentials went out: once one request
// has carried them, every later one does.
TEST_F(CHttpSourceThreads, LoadThreadsShareTheProxyCredentialFlag)
{
    host.settings.ProxyServer = "127.0.0.1";
    host.settings.ProxyPort = server.port();
    host.settings.ProxyCredentials = MakeProxyCredentials("proxy", "secret");
    server.setScript("/a.htm", { HttpStep::send("HTTP/1.0 200 OK\r\n\r\na") });
    const auto fetch = [this](int flags) {
        CUrl url("http://www.example.com/a.htm");
        url.flags |= flags;
        UrlSourcePtr source = Source(url);
        return source->Open(false) && test::ReadAll(*source) == "HTTP/1.0 200 OK\r\n\r\na";
    };
    ASSERT_TRUE(fetch(CUrl::FlagProxyAuthorization));
    std::atomic<int> failed { 0 };
    std::vector<std::thread> loaders;
    for (int t = 0; t < 4; ++t) {
        loaders.emplace_back([&] {
            for (int round = 0; round < 5; ++round) {
                if (!fetch(0))
                    ++failed;
            }
        });
    }
    for (std::thread& loader : loaders)
        loader.join();
    EXPECT_EQ(failed, 0);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 21u);
    for (const auto& request : requests)
        EXPECT_NE(request.bytes.find("\r\nProxy-Authorization: Basic cHJveHk6c2VjcmV0\r\n"),
            std::string::npos);
}
