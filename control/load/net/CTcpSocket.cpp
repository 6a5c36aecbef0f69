#include "control/load/net/CTcpSocket.h"

#include "control/load/net/CSocketLock.h"
#include "control/load/net/HostCache.h"
#include "control/load/net/SocketGlobals.h"
#include "platform/net/HostLookup.h"
#include "platform/net/StreamSocket.h"

#include <arpa/inet.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace marvik {

namespace {

// |SocketTimeout| in 64 bits, so that the most negative value has one too.
int64_t timeoutSeconds(int timeout)
{
    return std::llabs(static_cast<int64_t>(timeout));
}

} // namespace

CTcpSocket::CTcpSocket()
    : m_lock(CSocketLock::Acquire())
{
    AddSocketCount(1);
}

CTcpSocket::~CTcpSocket()
{
    // No call can be in progress on a socket being destroyed, so whichever thread this is closes.
    CloseDescriptor();
    AddSocketCount(-1);
    m_lock->Release();
}

bool CTcpSocket::Create()
{
    SocketLockHold hold;
    CloseDescriptor();
    m_owner = std::this_thread::get_id();
    m_aborted = false;
    m_receiveFailed = false;
    m_abort.clear();
    if (!m_abort.valid())
        return false;
    const int fd = platform::net::openStreamSocket();
    if (fd == -1)
        return false;
    const int timeout = GetSocketTimeout();
    // No linger option: an abortive close would reset every connection.
    if (timeout != 0)
        platform::net::setReceiveTimeout(fd, timeoutSeconds(timeout));
    m_socket = fd;
    return true;
}

bool CTcpSocket::Resolve(const std::string& host, int port)
{
    const std::string name = host.empty() ? platform::net::localHostName() : host;
    m_address = {};
    std::optional<uint32_t> address = platform::net::parseDottedAddress(name);
    if (!address)
        address = LookUpHostName(name);
    if (!address)
        return false;
    m_address.address = *address;
    m_address.port = htons(static_cast<uint16_t>(port));
    return true;
}

bool CTcpSocket::Connect(const std::string& host, int port)
{
    if (!IsUsable())
        return false;
    const int timeout = GetSocketTimeout();
    try {
        // A negative time-out makes resolving and connecting take turns across the process.
        std::optional<SocketLockHold> serialised;
        if (timeout < 0)
            serialised.emplace();
        const std::string name = host.empty() ? platform::net::localHostName() : host;
        if (!Resolve(name, port))
            return false;
        const platform::net::ConnectOutcome outcome = platform::net::connectWithin(
            m_socket.load(), m_address, m_abort.fd(), timeoutSeconds(timeout));
        if (outcome == platform::net::ConnectOutcome::Connected && !m_aborted)
            return true;
        // Forget the address, so that the next attempt resolves the name again.
        SocketLockHold hold;
        UpdateHostCache(name, std::nullopt, true);
        return false;
    } catch (...) {
        return false;
    }
}

bool CTcpSocket::SendAll(const char* bytes, std::size_t n)
{
    if (!IsUsable())
        return false;
    return platform::net::sendAll(m_socket.load(), bytes, n) && !m_aborted;
}

int CTcpSocket::Recv(char* buffer, int n)
{
    if (n <= 0)
        return 0;
    if (!IsUsable()) {
        m_receiveFailed = true;
        return 0;
    }
    const long got
        = platform::net::receiveSome(m_socket.load(), buffer, static_cast<std::size_t>(n));
    if (got > 0 && !m_aborted)
        return static_cast<int>(got);
    m_receiveFailed = got != 0 || m_aborted;
    return 0;
}

void CTcpSocket::Close()
{
    if (m_socket.load() == -1)
        return;
    if (std::this_thread::get_id() != m_owner.load()) {
        Abort();
        return;
    }
    CloseDescriptor();
}

void CTcpSocket::Abort()
{
    m_aborted = true;
    // Raised before taking the lock: a connect under a negative time-out holds it while it waits.
    m_abort.raise();
    SocketLockHold hold;
    const int fd = m_socket.load();
    if (fd != -1)
        platform::net::shutdownBoth(fd);
}

void CTcpSocket::CloseDescriptor()
{
    SocketLockHold hold;
    const int fd = m_socket.exchange(-1);
    if (fd != -1)
        platform::net::closeSocket(fd);
}

} // namespace marvik
