/*
 * Puts a recording resolver in front of the process-wide host lookup for the length of a test, and
 * supplies the socket and thread probes tests poll. A lookup stores the name under m_namesLock and
 * then returns whatever answer gives. SetUp assigns answer, so a derived fixture must call it
 * before setting an answer of its own.
 */
#include "control/load/tests/SocketFixture.h"

#include "control/load/net/HostCache.h"
#include "control/load/net/SocketGlobals.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <fstream>

namespace marvik::test {

void SocketFixture::SetUp()
{
    answer = [](const std::string&) { return std::optional<uint32_t>(htonl(INADDR_LOOPBACK)); };
    SetHostResolver([this](const std::string& name) {
        {
            // The lock is dropped before answer runs, so an answer that blocks does not hold up
            // lookedUp or lookups.
            std::lock_guard<std::mutex> guard(m_namesLock);
            m_names.push_back(name);
        }
        return answer(name);
    });
    ClearHostCache();
    SetSocketTimeout(30);
}

void SocketFixture::TearDown()
{
    SetHostResolver(nullptr);
    ClearHostCache();
    SetSocketTimeout(DefaultSocketTimeout);
}

std::vector<std::string> SocketFixture::lookedUp() const
{
    std::lock_guard<std::mutex> guard(m_namesLock);
    return m_names;
}

int SocketFixture::lookups(const std::string& name) const
{
    std::lock_guard<std::mutex> guard(m_namesLock);
    return static_cast<int>(std::count(m_names.begin(), m_names.end(), name));
}

bool SocketFixture::connectLocal(CTcpSocket& socket, int port)
{
    return socket.Create() && socket.Connect("127.0.0.1", port);
}

std::string SocketFixture::receiveAll(CTcpSocket& socket)
{
    std::string received;
    char buffer[8192];
    int got;
    // A negative result also ends the loop; what came before it is still returned.
    while ((got = socket.Recv(buffer, sizeof buffer)) > 0)
        received.append(buffer, static_cast<std::size_t>(got));
    return received;
}

bool blockedIn(pid_t thread, long call)
{
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    // A running thread's entry holds a word, not a number, so extraction fails and gives false.
    return in >> number && number == call;
}

bool connecting(int fd)
{
    tcp_info info {};
    socklen_t length = sizeof info;
    return getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0
        && info.tcpi_state == TCP_SYN_SENT;
}

} // namespace marvik::test
