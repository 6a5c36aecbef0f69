// The scripted test server, driven by the socket class it serves in every networking test.
#include "testsupport/ScriptedHttpServer.h"

#include "control/load/net/CTcpSocket.h"
#include "control/load/net/SocketGlobals.h"
#include "control/load/tests/SocketFixture.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace marvik;
using testsupport::HttpScript;
using testsupport::HttpStep;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// Gives each test a server of its own, so scripts, recorded requests and connection counts start
// empty. The helpers split a request from its answer, which lets a test act while the server is
// still busy with it.
class ScriptedHttpServerTest : public test::SocketFixture {
protected:
    testsupport::ScriptedHttpServer server;

    // Connects and sends a request; the socket stays open for the answer.
    std::unique_ptr<CTcpSocket> request(const std::string& bytes)
    {
        // The caller owns the connection: letting go of the pointer ends it, which several tests
        // use on purpose.
        auto socket = std::make_unique<CTcpSocket>();
        EXPECT_TRUE(connectLocal(*socket, server.port()));
        EXPECT_TRUE(socket->SendAll(bytes.data(), bytes.size()));
        return socket;
    }

    // The temporary pointer lives until the end of the full expression, so the socket stays open
    // while the answer is received.
    std::string fetch(const std::string& bytes) { return receiveAll(*request(bytes)); }

    static std::string get(const std::string& target)
    {
        return "GET " + target + " HTTP/1.0\r\n\r\n";
    }
};

} // namespace

// Runs one script per kind of step and checks the bytes, the least time they take and the way the
// connection ends.
TEST_F(ScriptedHttpServerTest, EachStepReachesTheClient)
{
    struct Case {
        const char* name;
        HttpScript script;
        std::string received;
        std::chrono::milliseconds atLeast; // from sending the request to the end of the answer
        bool endsInError; // a reset rather than an orderly close
    };
    // The drip sends "abc", "def" and "gh" with a pause between pieces, so two pauses of 100 ms
    // give the 200 ms. In the close case the step after the close must have no effect.
    const std::vector<Case> cases = {
        { "bytes", { HttpStep::send("HTTP/1.0 200 OK\r\n\r\nok") }, "HTTP/1.0 200 OK\r\n\r\nok",
            0ms, false },
        { "wait", { HttpStep::send("a"), HttpStep::wait(300ms), HttpStep::send("b") }, "ab", 300ms,
            false },
        { "drip", { HttpStep::drip("abcdefgh", 3, 100ms) }, "abcdefgh", 200ms, false },
        { "close", { HttpStep::send("x"), HttpStep::close(), HttpStep::send("never") }, "x", 0ms,
            false },
        { "reset", { HttpStep::send("x"), HttpStep::reset() }, "x", 0ms, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = std::string("/") + c.name;
        server.setScript(target, c.script);
        // Taken before connecting. That can only lengthen the measured time, so the lower bound
        // stays valid.
        const Clock::time_point start = Clock::now();
        std::unique_ptr<CTcpSocket> socket = request(get(target));
        EXPECT_EQ(receiveAll(*socket), c.received);
        // Only a minimum is checked, as a slow machine may take longer.
        EXPECT_GE(Clock::now() - start, c.atLeast);
        // The received text cannot tell a reset from an orderly close, so the socket is asked once
        // the receiving has ended.
        EXPECT_EQ(socket->ReceiveFailed(), c.endsInError);
    }
}

TEST_F(ScriptedHttpServerTest, EndlessSendingStopsWhenTheClientCloses)
{
    server.setScript("/stream", { HttpStep::send("HEAD:"), HttpStep::sendForever("0123456789") });
    std::unique_ptr<CTcpSocket> socket = request(get("/stream"));
    std::string received;
    char buffer[8192];
    // Five bytes of "HEAD:" and a million of digits, that is 100000 repeats. The last receive may
    // go past this number.
    while (received.size() < 1000005) {
        const int got = socket->Recv(buffer, sizeof buffer);
        // Fatal, since without progress the loop would not end, and a negative result would become
        // a huge size in the cast below.
        ASSERT_GT(got, 0);
        received.append(buffer, static_cast<std::size_t>(got));
    }
    ASSERT_EQ(received.substr(0, 5), "HEAD:");
    // Position 5 must hold '0', position 14 '9' and position 15 '0' again, which shows that the
    // repeats join without a gap.
    for (std::size_t i = 5; i < received.size(); ++i)
        ASSERT_EQ(received[i], '0' + static_cast<char>((i - 5) % 10)) << i;
    socket->Close();
    // The server notices the close only when it next sends, so the count is waited for rather than
    // read at once.
    EXPECT_TRUE(server.waitForOpenConnections(0));
}

TEST_F(ScriptedHttpServerTest, HoldKeepsTheConnectionUntilTheClientCloses)
{
    SetSocketTimeout(1);
    server.setScript("/held", { HttpStep::send("x"), HttpStep::hold() });
    std::unique_ptr<CTcpSocket> socket = request(get("/held"));
    char buffer[16];
    ASSERT_EQ(socket->Recv(buffer, sizeof buffer), 1);
    // Nothing more comes and the server does not close: the receive times out.
    EXPECT_EQ(socket->Recv(buffer, sizeof buffer), 0);
    EXPECT_TRUE(socket->ReceiveFailed());
    // The server still counts the connection as open, so the failed receive was the client's
    // time-out and not a close.
    EXPECT_EQ(server.openConnections(), 1);
    socket->Close();
    EXPECT_TRUE(server.waitForOpenConnections(0));
}

// Each Await step holds the answer until the test has let the server go on as often as it says.
TEST_F(ScriptedHttpServerTest, AwaitSendsNothingMoreUntilTheTestGoesOnAsOftenAsItSays)
{
    SetSocketTimeout(1);
    // The goOn calls are counted for the server as a whole, not per connection. The first await
    // needs one of them, the second needs two in total.
    server.setScript("/gated",
        { HttpStep::send("a"), HttpStep::await(), HttpStep::send("b"), HttpStep::await(2),
            HttpStep::send("c") });
    // What comes before the receive times out: nothing more comes until the test goes on.
    const auto received = [](CTcpSocket& socket) {
        std::string bytes;
        char buffer[16];
        for (;;) {
            const int got = socket.Recv(buffer, sizeof buffer);
            // An orderly close is marked in the text. A result of plain "a" therefore also proves
            // that the connection was still open when the receive timed out.
            if (got <= 0)
                return socket.ReceiveFailed() ? bytes : bytes + " (closed)";
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
    };
    EXPECT_EQ(received(*request(get("/gated"))), "a");
    server.goOn();
    // A new connection runs the script from its start, passes the first await on the earlier goOn
    // and stops at the second.
    EXPECT_EQ(received(*request(get("/gated"))), "ab");
    // From then on no script waits.
    server.goOn();
    EXPECT_EQ(fetch(get("/gated")), "abc");
}

TEST_F(ScriptedHttpServerTest, StopEndsHeldConnectionsAtOnce)
{
    server.setScript("/held", { HttpStep::hold() });
    std::unique_ptr<CTcpSocket> first = request(get("/held"));
    std::unique_ptr<CTcpSocket> second = request(get("/held"));
    // Both requests must have arrived first; otherwise stop could meet connections that are not
    // yet being held.
    ASSERT_TRUE(server.waitForRequests(2));
    const Clock::time_point start = Clock::now();
    server.stop();
    // Generous for a slow machine, yet below the receive time-out, so waiting for that time-out
    // would fail the test.
    EXPECT_LT(Clock::now() - start, 20s);
    for (CTcpSocket* socket : { first.get(), second.get() }) {
        char buffer[16];
        EXPECT_EQ(socket->Recv(buffer, sizeof buffer), 0);
        // Ended by the server, not by the 30 s receive time-out.
        EXPECT_FALSE(socket->ReceiveFailed());
    }
    EXPECT_EQ(server.openConnections(), 0);
}

TEST_F(ScriptedHttpServerTest, RecordsRequestsByteForByteInArrivalOrder)
{
    server.setScript("/first", { HttpStep::send("one") });
    server.setScript("/form", { HttpStep::send("two") });
    EXPECT_EQ(fetch(get("/first")), "one");

    // A body of its Content-Length, in pieces, followed by line ends that are no part of it.
    const std::string head
        = "POST /form HTTP/1.0\r\nContent-type: application/x-www-form-urlencoded"
          "\r\ncontent-LENGTH: 7\r\n\r\n";
    const std::string body = "a=1&b=2";
    auto socket = std::make_unique<CTcpSocket>();
    ASSERT_TRUE(connectLocal(*socket, server.port()));
    // These 20 bytes end between the CR and the LF of the request line, so the server has to join
    // pieces even within a line end.
    ASSERT_TRUE(socket->SendAll(head.data(), 20));
    ASSERT_TRUE(socket->SendAll(head.data() + 20, head.size() - 20));
    // Splits the body into "a=1" and "&b=2". The server must count to the announced 7 bytes across
    // both pieces.
    ASSERT_TRUE(socket->SendAll(body.data(), 3));
    ASSERT_TRUE(socket->SendAll(body.data() + 3, body.size() - 3));
    ASSERT_TRUE(socket->SendAll("\r\n\r\n", 4));
    EXPECT_EQ(receiveAll(*socket), "two");
    // Closing a TCP connection with received bytes still unread can turn into a reset. The extra
    // line ends sent above must not have that effect.
    EXPECT_FALSE(socket->ReceiveFailed());

    const std::vector<testsupport::ScriptedHttpServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/first");
    EXPECT_EQ(requests[0].bytes, get("/first"));
    EXPECT_EQ(requests[1].target, "/form");
    // Ends with the seventh byte of the body, without the line ends that followed it.
    EXPECT_EQ(requests[1].bytes, head + body);
}

TEST_F(ScriptedHttpServerTest, TargetsFindTheirScriptsInEitherForm)
{
    server.setScript("/page.htm?x=1", { HttpStep::send("page") });
    server.setScript("/", { HttpStep::send("root") });
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string target;
        std::string answer; // empty: the 404
    };
    // For a full URL the host and port play no part in the lookup, and a URL without a path means
    // "/". The query does belong to the target: "x=2" or no query at all finds nothing.
    const Case cases[] = {
        { "/page.htm?x=1", "page" },
        { "http://127.0.0.1:" + port + "/page.htm?x=1", "page" },
        { "http://proxied.test/page.htm?x=1", "page" },
        { "http://proxied.test", "root" },
        { "/page.htm?x=2", "" },
        { "/page.htm", "" },
        { "http://proxied.test/other", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string answer = fetch(get(c.target));
        if (c.answer.empty()) {
            // Searching backwards from position 0 can only match at the start, so this tests for a
            // prefix and leaves the rest of the 404 open.
            EXPECT_EQ(answer.rfind("HTTP/1.0 404 Not Found\r\n", 0), 0u) << answer;
        } else {
            EXPECT_EQ(answer, c.answer);
        }
        // The record keeps the target as the client sent it, not the shortened form used to find
        // the script.
        EXPECT_EQ(server.requests().back().target, c.target);
    }
}

TEST_F(ScriptedHttpServerTest, ScriptsGivenInTurnServeSuccessiveRequests)
{
    // The scripts are used up in order and the last one stays in force, so the third request gets
    // "then" again.
    server.setScripts("/auth", { { HttpStep::send("first") }, { HttpStep::send("then") } });
    EXPECT_EQ(fetch(get("/auth")), "first");
    EXPECT_EQ(fetch(get("/auth")), "then");
    EXPECT_EQ(fetch(get("/auth")), "then");
}

TEST_F(ScriptedHttpServerTest, CountsConnectionsInTotalAndAtOnce)
{
    server.setScript("/held", { HttpStep::hold() });
    std::vector<std::unique_ptr<CTcpSocket>> clients;
    for (int i = 0; i < 3; ++i)
        clients.push_back(request(get("/held")));
    // A finished connect on the client's side does not mean that the server has counted it yet, so
    // each change is waited for before the next.
    ASSERT_TRUE(server.waitForOpenConnections(3));
    clients[0]->Close();
    clients[1]->Close();
    ASSERT_TRUE(server.waitForOpenConnections(1));
    // The fourth connection overall, but only the second open one: the total rises to 4 while the
    // peak stays at 3.
    clients.push_back(request(get("/held")));
    ASSERT_TRUE(server.waitForOpenConnections(2));
    EXPECT_EQ(server.connectionCount(), 4);
    EXPECT_EQ(server.peakConnections(), 3);
    // Destroys the sockets, which closes the two that are still open.
    clients.clear();
    EXPECT_TRUE(server.waitForOpenConnections(0));
    EXPECT_EQ(server.peakConnections(), 3);
}
