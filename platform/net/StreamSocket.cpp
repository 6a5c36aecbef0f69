/*
 * Wraps the socket calls for an IPv4 TCP connection, from opening to closing. The involved part is
 * connectWithin: it makes the descriptor non-blocking, starts the connect, lets awaitConnection
 * poll the socket beside the abort descriptor, and then restores blocking mode, which sendAll and
 * receiveSome need in order to wait. No state is kept between calls; the caller holds the
 * descriptor and closes it.
 */
#include "platform/net/StreamSocket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>

namespace platform::net {

namespace {

bool setBlocking(int fd, bool blocking)
{
    const int flags = fcntl(fd, F_GETFL);
    if (flags == -1)
        return false;
    const int wanted = blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK;
    return wanted == flags || fcntl(fd, F_SETFL, wanted) == 0;
}

bool isReadable(int fd)
{
    pollfd entry { fd, POLLIN, 0 };
    // A zero time-out only looks, and nothing is read, so a raised abort signal stays raised.
    return poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN);
}

// Waits for a connect in progress; the socket's pending error tells how it ended.
ConnectOutcome awaitConnection(int fd, int abortFd, int64_t limitSeconds)
{
    using Clock = std::chrono::steady_clock;
    // A century stands for any longer limit, so that the deadline cannot overflow.
    constexpr int64_t Century = 100LL * 365 * 24 * 3600;
    const bool limited = limitSeconds > 0;
    const Clock::time_point deadline
        = Clock::now() + std::chrono::seconds(limitSeconds < Century ? limitSeconds : Century);
    for (;;) {
        int wait = -1;
        if (limited) {
            // Rounded up, so that 0.4 ms left waits 1 ms instead of counting as a time-out too
            // soon. Working it out afresh each round keeps interrupted polls from stretching the
            // limit.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return ConnectOutcome::TimedOut;
            // poll takes its wait as an int, so a longer one is split over several rounds.
            wait = left.count() > INT_MAX ? INT_MAX : static_cast<int>(left.count());
        }
        pollfd entries[2] = { { fd, POLLOUT, 0 }, { abortFd, POLLIN, 0 } };
        // Without an abort descriptor only the first entry is polled; the second keeps its zero
        // revents, so the abort test below stays false.
        const int ready = poll(entries, abortFd == -1 ? 1 : 2, wait);
        if (ready < 0 && errno != EINTR)
            return ConnectOutcome::Failed;
        if (ready <= 0)
            continue;
        // Tested before the socket, so an abort wins when both are ready in the same poll.
        if (entries[1].revents & POLLIN)
            return ConnectOutcome::Aborted;
        if (!entries[0].revents)
            continue;
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return ConnectOutcome::Failed;
        return ConnectOutcome::Connected;
    }
}

} // namespace

int openStreamSocket()
{
    return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

bool setReceiveTimeout(int fd, int64_t seconds)
{
    timeval time {};
    time.tv_sec = static_cast<time_t>(seconds);
    return setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &time, sizeof time) == 0;
}

ConnectOutcome connectWithin(
    int fd, const Ipv4Endpoint& endpoint, int abortFd, int64_t limitSeconds)
{
    if (abortFd != -1 && isReadable(abortFd))
        return ConnectOutcome::Aborted;
    if (!setBlocking(fd, false))
        return ConnectOutcome::Failed;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = endpoint.port;
    address.sin_addr.s_addr = endpoint.address;
    ConnectOutcome outcome = ConnectOutcome::Connected;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // A connect interrupted by a signal carries on in the background, so EINTR is waited out
        // like EINPROGRESS instead of calling connect again.
        outcome = errno == EINPROGRESS || errno == EINTR
            ? awaitConnection(fd, abortFd, limitSeconds)
            : ConnectOutcome::Failed;
    }
    // Runs after every outcome. Failing to restore blocking mode turns only Connected into Failed;
    // the other outcomes keep their own reason.
    if (!setBlocking(fd, true) && outcome == ConnectOutcome::Connected)
        return ConnectOutcome::Failed;
    return outcome;
}

bool sendAll(int fd, const char* bytes, std::size_t n)
{
    while (n > 0) {
        const ssize_t sent = send(fd, bytes, n, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        // send may take only part: if it takes 4 bytes of 10, the pointer moves on by 4 and 6
        // remain for the next round.
        bytes += sent;
        n -= static_cast<std::size_t>(sent);
    }
    return true;
}

long receiveSome(int fd, char* buffer, std::size_t n)
{
    for (;;) {
        const ssize_t got = recv(fd, buffer, n, 0);
        if (got >= 0)
            return static_cast<long>(got);
        if (errno != EINTR)
            return -1;
    }
}

void shutdownBoth(int fd)
{
    shutdown(fd, SHUT_RDWR);
}

void closeSocket(int fd)
{
    ::close(fd);
}

} // namespace platform::net
