// Sockets used by a load thread while the window thread aborts them, and the host-name cache shared
// by many load threads. Built also under ThreadSanitizer.
#include "control/load/net/CTcpSocket.h"

#include "control/load/net/HostCache.h"
#include "control/load/net/SocketGlobals.h"
#include "control/load/tests/SocketFixture.h"
#include "testsupport/LoopbackListener.h"
#include "testsupport/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace marvik;
using test::blockedIn;
using test::connecting;
using test::eventually;
using testsupport::HttpStep;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

class CTcpSocketThreads : public test::SocketFixture { };

} // namespace

TEST_F(CTcpSocketThreads, AbortEndsABlockedReceiveAtOnce)
{
    SetSocketTimeout(60);
    testsupport::ScriptedHttpServer server;
    server.setScript("/held", { HttpStep::hold() });
    CTcpSocket socket;
    std::atomic<pid_t> loader { 0 };
    // The results are read only after the join, so they can be plain variables; the thread id is
    // read while the worker runs and is atomic. The start values of received, failed and sentAfter
    // fail the checks below, so a worker that returns early is noticed.
    int received = -1;
    bool failed = false;
    bool sentAfter = true;
    Clock::duration waited {};
    std::thread worker([&] {
        const std::string request = "GET /held HTTP/1.0\r\n\r\n";
        if (!connectLocal(socket, server.port()) || !socket.SendAll(request.data(), request.size()))
            return;
        loader = gettid();
        char buffer[64];
        const Clock::time_point start = Clock::now();
        received = socket.Recv(buffer, sizeof buffer);
        waited = Clock::now() - start;
        failed = socket.ReceiveFailed();
        sentAfter = socket.SendAll("x", 1);
        socket.Close();
    });
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(eventually([&] { return loader != 0; }));
    // An abort that comes before the receive must end it as well; waiting for the call only makes
    // this test meet the case it is about.
    eventually([&] { return blockedIn(loader, SYS_recvfrom); });
    socket.Close();
    worker.join();
    EXPECT_EQ(received, 0);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(sentAfter);
    // A receive ended by the time-out would have taken 60 seconds, so less than 20 means that the
    // abort ended it.
    EXPECT_LT(waited, 20s);
    EXPECT_EQ(socket.GetHandle(), -1);
}

TEST_F(CTcpSocketThreads, AbortEndsAPendingConnectAtOnce)
{
    // With a negative time-out the connect holds the socket lock while it waits.
    for (const int timeout : { 60, -60 }) {
        SCOPED_TRACE(timeout);
        SetSocketTimeout(timeout);
        testsupport::LoopbackListener full(testsupport::LoopbackListener::Listening, 0);
        // With the backlog full the listener takes no further connection, so the connect below
        // stays pending.
        ASSERT_TRUE(full.fillBacklog());
        CTcpSocket socket;
        bool connected = true;
        Clock::duration waited {};
        std::thread worker([&] {
            // Created on this thread, so that it is the owner.
            if (!socket.Create())
                return;
            const Clock::time_point start = Clock::now();
            connected = socket.Connect("127.0.0.1", full.port());
            waited = Clock::now() - start;
        });
        eventually([&] { return socket.GetHandle() != -1 && connecting(socket.GetHandle()); });
        // With -60, Close has to end the connect without first getting the socket lock; waiting
        // for it would let the connect run its full time.
        socket.Close();
        worker.join();
        EXPECT_FALSE(connected);
        EXPECT_LT(waited, 20s);
    }
}

TEST_F(CTcpSocketThreads, LoadThreadsShareTheHostCache)
{
    constexpr int Names = 50;
    answer = [](const std::string& name) {
        return std::optional<uint32_t>(htonl(0x0a000000u + std::stoul(name.substr(4))));
    };
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> loaders;
    for (int t = 0; t < 4; ++t) {
        loaders.emplace_back([&, t] {
            CTcpSocket socket;
            for (int round = 0; round < 20; ++round) {
                for (int i = 0; i < Names; ++i) {
                    // Each thread steps through the names at its own pace, so they meet in
                    // different orders: thread 2 in round 1 takes host11 at i = 20, as 20 * 3 + 1
                    // = 61. Thread 0 steps by one and so covers all 50 names in every round.
                    const int n = (i * (t + 1) + round) % Names;
                    if (!socket.Resolve("host" + std::to_string(n), 80)
                        || socket.GetAddress().address != htonl(0x0a000000u + n))
                        ++wrong;
                }
                // Clears after rounds 4, 9, 14 and 19 while the others may be resolving; they must
                // still get the right address, cached or looked up anew.
                if (t == 0 && round % 5 == 4)
                    ClearHostCache();
            }
        });
    }
    for (std::thread& loader : loaders)
        loader.join();
    EXPECT_EQ(wrong, 0);
    // Only a minimum: every name is looked up at least once, and how many lookups the clears add
    // depends on the scheduling.
    EXPECT_GE(static_cast<int>(lookedUp().size()), Names);
}
