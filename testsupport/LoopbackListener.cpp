/*
 * Binds a loopback socket to a free port and, unless it is to refuse, listens on it. Accepted
 * connections and the clients made to fill the queue are kept in two lists, which the destructor
 * closes along with the socket. Filling alternates between connecting one client and asking the
 * system whether the queue is full.
 */
#include "testsupport/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace testsupport {

namespace {

constexpr int PeerWaitMs = 30000;

sockaddr_in loopback(int port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

LoopbackListener::LoopbackListener(Mode mode, int backlog)
    : backlog_(backlog)
{
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 asks the system for a free one.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    // The steps stop at the first failure. Refusing skips listen but keeps the port bound, so no
    // other socket takes it over.
    if (fd_ == -1 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || (mode == Listening && listen(fd_, backlog) != 0)
        || getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd_ != -1)
            ::close(fd_);
        throw std::runtime_error("cannot set up a socket on 127.0.0.1");
    }
    // getsockname has replaced the 0 in address with the port really bound.
    port_ = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener()
{
    for (int fd : peers_)
        ::close(fd);
    for (int fd : fillers_)
        ::close(fd);
    ::close(fd_);
}

int LoopbackListener::accept()
{
    pollfd entry { fd_, POLLIN, 0 };
    if (poll(&entry, 1, PeerWaitMs) != 1)
        return -1;
    const int fd = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd != -1)
        peers_.push_back(fd);
    return fd;
}

void LoopbackListener::closePeer(int fd, bool reset)
{
    // Only descriptors still listed are closed; a second close could hit an unrelated file that
    // has since received the same number.
    const auto found = std::find(peers_.begin(), peers_.end(), fd);
    if (found == peers_.end())
        return;
    peers_.erase(found);
    if (reset) {
        // Lingering switched on with a time of 0 makes close send a reset instead of an orderly
        // end.
        const linger abortive { 1, 0 };
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    }
    ::close(fd);
}

bool LoopbackListener::backlogFull() const
{
    // For a listening socket the system reports the queued connections and the queue's limit here.
    tcp_info info {};
    socklen_t length = sizeof info;
    if (getsockopt(fd_, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return false;
    // Linux lets the queue grow one past its limit: with a backlog of 2 it is full at 3
    // connections.
    return info.tcpi_unacked > info.tcpi_sacked;
}

bool LoopbackListener::fillBacklog()
{
    const sockaddr_in address = loopback(port_);
    // The spare attempts bound the loop if the queue never fills: the default backlog of 16 allows
    // at most 25 clients.
    for (int attempt = 0; attempt <= backlog_ + 8 && !backlogFull(); ++attempt) {
        // Nonblocking, because a blocking connect to a full queue would hang here.
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd == -1)
            return false;
        // Listed before connecting, so the destructor closes it however the connect turns out.
        fillers_.push_back(fd);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            continue;
        // A connect that stays pending here means the queue has just filled; the check above
        // decides either way.
        pollfd entry { fd, POLLOUT, 0 };
        poll(&entry, 1, 2000);
    }
    return backlogFull();
}

} // namespace testsupport
