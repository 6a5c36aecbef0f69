/*
 * Runs the socket calls over real loopback connections, with LoopbackListener as the other end.
 * The first test takes connectWithin through its four outcomes. The other two join a client and a
 * peer through connectPeer, then send on one end and receive on the other. Each Client closes its
 * descriptor when it goes out of scope.
 */
#include "platform/net/StreamSocket.h"
#include "platform/net/AbortSignal.h"

#include "testsupport/LoopbackListener.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using namespace platform::net;
using testsupport::LoopbackListener;

namespace {

using Clock = std::chrono::steady_clock;

Ipv4Endpoint loopback(int port)
{
    // Both fields go in network order, as Ipv4Endpoint holds them: port 80, 0x0050, is stored as
    // the bytes 00 50.
    return { htonl(0x7f000001), htons(static_cast<uint16_t>(port)) };
}

// A client socket that closes itself.
struct Client {
    int fd = openStreamSocket();
    ~Client() { closeSocket(fd); }
};

// Connects the client to the listener; the accepted peer, or -1.
int connectPeer(LoopbackListener& listener, const Client& client)
{
    // Never raised here, so only the peer or the 30 second limit can end the connect.
    AbortSignal abort;
    const ConnectOutcome outcome
        = connectWithin(client.fd, loopback(listener.port()), abort.fd(), 30);
    return outcome == ConnectOutcome::Connected ? listener.accept() : -1;
}

} // namespace

TEST(StreamSocket, ConnectEndsAsThePeerAndTheAbortSay)
{
    LoopbackListener listening;
    LoopbackListener refusing(LoopbackListener::Refusing);
    LoopbackListener full(LoopbackListener::Listening, 0);
    // The queue must be full before the cases run, so that a further connect stays pending and the
    // time-out case has something to wait for.
    ASSERT_TRUE(full.fillBacklog());
    struct Case {
        const char* name;
        int port;
        bool abortRaised;
        int64_t limitSeconds;
        ConnectOutcome outcome;
    };
    const Case cases[] = {
        { "listening", listening.port(), false, 30, ConnectOutcome::Connected },
        { "listening, no limit", listening.port(), false, 0, ConnectOutcome::Connected },
        { "refused", refusing.port(), false, 30, ConnectOutcome::Failed },
        { "aborted before it starts", listening.port(), true, 30, ConnectOutcome::Aborted },
        { "backlog full", full.port(), false, 1, ConnectOutcome::TimedOut },
        { "backlog full, aborted", full.port(), true, 0, ConnectOutcome::Aborted },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh signal and socket for each case, so that a raised abort or a used descriptor
        // does not carry over to the next.
        AbortSignal abort;
        ASSERT_TRUE(abort.valid());
        if (c.abortRaised)
            abort.raise();
        Client client;
        ASSERT_NE(client.fd, -1);
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(
            connectWithin(client.fd, loopback(c.port), abort.fd(), c.limitSeconds), c.outcome);
        // A time-out waits its limit, and nothing waits for the system's own (minutes).
        const auto waited = Clock::now() - start;
        if (c.outcome == ConnectOutcome::TimedOut) {
            // The time-out case has a limit of 1 second, so this bound leaves 100 ms of slack.
            EXPECT_GE(waited, std::chrono::milliseconds(900));
        }
        EXPECT_LT(waited, std::chrono::seconds(30));
    }
}

TEST(StreamSocket, ConnectedSocketBlocksAgainAndCarriesBytesBothWays)
{
    LoopbackListener listener;
    Client client;
    const int peer = connectPeer(listener, client);
    ASSERT_NE(peer, -1);

    // A block larger than the socket buffers needs several sends while the peer reads.
    const std::string block(4 << 20, 'x');
    std::string arrived;
    // Reading needs its own thread: with nobody reading, sendAll would block once the buffers were
    // full. Only this thread touches arrived until the join, so no lock is needed.
    std::thread reader([&] {
        char buffer[65536];
        long got;
        while ((got = receiveSome(peer, buffer, sizeof buffer)) > 0)
            arrived.append(buffer, static_cast<std::size_t>(got));
    });
    // Not an assertion, since returning early would destroy a thread that is still joinable and
    // end the whole test program.
    EXPECT_TRUE(sendAll(client.fd, block.data(), block.size()));
    // Makes the peer's receive return 0 after the last bytes, which ends the reader's loop;
    // without it the join would not return.
    shutdownBoth(client.fd);
    reader.join();
    EXPECT_EQ(arrived, block);
}

TEST(StreamSocket, ReceiveTellsAnOrderlyCloseFromAReset)
{
    for (const bool reset : { false, true }) {
        SCOPED_TRACE(reset ? "reset" : "orderly");
        LoopbackListener listener;
        Client client;
        const int peer = connectPeer(listener, client);
        ASSERT_NE(peer, -1);
        ASSERT_TRUE(sendAll(peer, "hi", 2));
        listener.closePeer(peer, reset);
        char buffer[8];
        // The two bytes sent before the close are read first; only the next receive shows how the
        // connection ended.
        EXPECT_EQ(receiveSome(client.fd, buffer, sizeof buffer), 2);
        EXPECT_EQ(receiveSome(client.fd, buffer, sizeof buffer), reset ? -1 : 0);
    }
}
