/*
 * Drives TCP sockets from the test's own thread against loopback peers that answer, refuse, stay
 * silent or close. The fixture answers the name lookups and records them, so their count tells a
 * cached address from a fresh lookup. Recv returns 0 at the end of the peer's data as well as on a
 * failure, so the tests ask ReceiveFailed which of the two it was.
 */
#include "control/load/net/CTcpSocket.h"

#include "control/load/net/HostCache.h"
#include "control/load/net/SocketGlobals.h"
#include "control/load/tests/SocketFixture.h"
#include "platform/net/HostLookup.h"
#include "testsupport/LoopbackListener.h"
#include "testsupport/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <chrono>
#include <climits>

using namespace marvik;
using testsupport::HttpStep;
using testsupport::LoopbackListener;

namespace {

using Clock = std::chrono::steady_clock;

class CTcpSocketTest : public test::SocketFixture { };

} // namespace

TEST_F(CTcpSocketTest, ConnectsByNameAndExchangesBytes)
{
    testsupport::ScriptedHttpServer server;
    server.setScript("/hello", { HttpStep::send("HTTP/1.0 200 OK\r\n\r\nhello") });
    CTcpSocket socket;
    ASSERT_TRUE(socket.Create());
    ASSERT_TRUE(socket.Connect("web.test", server.port()));
    const std::string request = "GET /hello HTTP/1.0\r\nHost: web.test\r\n\r\n";
    ASSERT_TRUE(socket.SendAll(request.data(), request.size()));
    EXPECT_EQ(receiveAll(socket), "HTTP/1.0 200 OK\r\n\r\nhello");
    EXPECT_FALSE(socket.ReceiveFailed());
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests()[0].bytes, request);
    EXPECT_EQ(lookedUp(), std::vector<std::string> { "web.test" });

    // Closed by its owner: every call fails from now on.
    socket.Close();
    EXPECT_EQ(socket.GetHandle(), -1);
    EXPECT_FALSE(socket.SendAll("x", 1));
    char buffer[4];
    EXPECT_EQ(socket.Recv(buffer, sizeof buffer), 0);
    EXPECT_TRUE(socket.ReceiveFailed());
    // A closed socket stays closed: Connect fails although the server is still there.
    EXPECT_FALSE(socket.Connect("web.test", server.port()));
}

TEST_F(CTcpSocketTest, RefusedConnectFailsAndForgetsTheName)
{
    LoopbackListener refusing(LoopbackListener::Refusing);
    CTcpSocket socket;
    ASSERT_TRUE(socket.Resolve("web.test", refusing.port()));
    ASSERT_TRUE(socket.Resolve("web.test", refusing.port()));
    // The second Resolve was answered from the host cache.
    EXPECT_EQ(lookups("web.test"), 1);
    EXPECT_EQ(socket.GetAddress().address, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(socket.GetAddress().port, htons(static_cast<uint16_t>(refusing.port())));

    ASSERT_TRUE(socket.Create());
    // Connect uses the cached address, so the count stays at 1, and its failure drops the entry:
    // only the next Resolve asks again and makes it 2.
    EXPECT_FALSE(socket.Connect("web.test", refusing.port()));
    EXPECT_EQ(lookups("web.test"), 1);
    ASSERT_TRUE(socket.Resolve("web.test", refusing.port()));
    EXPECT_EQ(lookups("web.test"), 2);
}

TEST_F(CTcpSocketTest, UnresolvableNameFailsTheConnect)
{
    answer = [](const std::string&) { return std::optional<uint32_t>(); };
    CTcpSocket socket;
    ASSERT_TRUE(socket.Create());
    EXPECT_FALSE(socket.Connect("nowhere.test", 80));
    // Nothing was kept: the next attempt asks again.
    EXPECT_FALSE(socket.Resolve("nowhere.test", 80));
    EXPECT_EQ(lookups("nowhere.test"), 2);
}

TEST_F(CTcpSocketTest, EmptyHostIsThisMachine)
{
    CTcpSocket socket;
    ASSERT_TRUE(socket.Resolve("", 8080));
    // The lookup is asked for the machine's own name, not for the empty one.
    EXPECT_EQ(lookedUp(), std::vector<std::string> { platform::net::localHostName() });
    EXPECT_EQ(socket.GetAddress().address, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(socket.GetAddress().port, htons(8080));
}

TEST_F(CTcpSocketTest, ReceiveTimeOutFollowsSocketTimeout)
{
    struct Case {
        int timeout;
        long long seconds; // SO_RCVTIMEO read back; 0 when none is set
    };
    // A negative time-out counts by its size, so -7 gives 7 seconds, and 0 sets none. The size of
    // INT_MIN is 2147483648, one more than an int holds, so it has to be widened before the sign
    // is turned.
    const Case cases[] = { { 0, 0 }, { 1, 1 }, { 120, 120 }, { -7, 7 }, { INT_MIN, 2147483648LL } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeout);
        // The option is read back right after Create, with no connection made, so the time-out has
        // to be set before it.
        SetSocketTimeout(c.timeout);
        CTcpSocket socket;
        ASSERT_TRUE(socket.Create());
        timeval time {};
        socklen_t length = sizeof time;
        ASSERT_EQ(getsockopt(socket.GetHandle(), SOL_SOCKET, SO_RCVTIMEO, &time, &length), 0);
        EXPECT_EQ(time.tv_sec, c.seconds);
    }
}

TEST_F(CTcpSocketTest, SilentPeerMakesRecvGiveUpAfterTheTimeOut)
{
    SetSocketTimeout(1);
    LoopbackListener listener;
    CTcpSocket socket;
    ASSERT_TRUE(connectLocal(socket, listener.port()));
    ASSERT_NE(listener.accept(), -1);
    char buffer[16];
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(socket.Recv(buffer, sizeof buffer), 0);
    const auto waited = Clock::now() - start;
    EXPECT_TRUE(socket.ReceiveFailed());
    // The lower bound shows that Recv really waited instead of failing at once; the upper one
    // leaves room for a slow machine.
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::seconds(30));
}

TEST_F(CTcpSocketTest, SendToAClosedPeerFailsWithoutEndingTheProcess)
{
    LoopbackListener listener;
    CTcpSocket socket;
    ASSERT_TRUE(connectLocal(socket, listener.port()));
    const int peer = listener.accept();
    ASSERT_NE(peer, -1);
    listener.closePeer(peer);
    char buffer[16];
    ASSERT_EQ(socket.Recv(buffer, sizeof buffer), 0);
    EXPECT_FALSE(socket.ReceiveFailed());

    // The first bytes may still leave before the peer's reset comes back; after it, sends fail
    // (and raise no SIGPIPE, which would end this test program).
    const std::string block(1 << 20, 'x');
    bool failed = false;
    // At most 100 blocks of 1 MiB, so sends that keep succeeding fail the test instead of looping
    // for ever.
    for (int attempt = 0; attempt < 100 && !failed; ++attempt)
        failed = !socket.SendAll(block.data(), block.size());
    EXPECT_TRUE(failed);
}

TEST_F(CTcpSocketTest, SocketCountFollowsTheObjects)
{
    const int before = GetSocketCount();
    {
        CTcpSocket first;
        CTcpSocket second;
        // The count goes by objects, not by handles: Create was called on neither socket, yet both
        // count until they are destroyed.
        EXPECT_EQ(GetSocketCount(), before + 2);
    }
    EXPECT_EQ(GetSocketCount(), before);
}
