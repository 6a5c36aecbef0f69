#include "control/load/net/CHttpConnection.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace marvik {

bool CHttpConnection::SendRequest(
    const std::string& host, int port, std::string_view request, bool earlyReturn)
{
    m_earlyReturn = earlyReturn;
    // The socket layer would cut the port to 16 bits and reach another one.
    bool sent = port >= 1 && port <= 65535;
    // Checked after Create too: an abort that came before the socket existed had nothing to close.
    sent = sent && Usable() && Create() && Usable();
    sent = sent && Connect(host, port) && Usable();
    sent = sent && SendAll(request.data(), request.size()) && Usable();
    m_ok = sent;
    return sent;
}

std::size_t CHttpConnection::Receive(void* buffer, std::size_t n, std::size_t held)
{
    auto* out = static_cast<char*>(buffer);
    std::size_t got = 0;
    while (got < n && !m_aborted) {
        if (m_pendingStart < m_pendingEnd) {
            const std::size_t take = std::min(n - got, m_pendingEnd - m_pendingStart);
            std::memcpy(out + got, m_pending + m_pendingStart, take);
            m_pendingStart += take;
            got += take;
        } else {
            if (!m_ok)
                break;
            // A large read goes straight into the caller's buffer; a small one fills ours.
            const std::size_t wanted = n - got;
            const bool direct = wanted >= sizeof m_pending;
            char* into = direct ? out + got : m_pending;
            const int size = static_cast<int>(std::min<std::size_t>(
                direct ? wanted : sizeof m_pending, static_cast<std::size_t>(INT_MAX)));
            const int received = Recv(into, size);
            if (received <= 0) {
                m_endedInError = ReceiveFailed() && !m_aborted;
                break;
            }
            if (direct) {
                got += static_cast<std::size_t>(received);
            } else {
                m_pendingStart = 0;
                m_pendingEnd = static_cast<std::size_t>(received);
            }
        }
        if (m_earlyReturn && held + got >= EarlyReturnBytes)
            return got;
    }
    if (got < n)
        m_ok = false;
    return got;
}

void CHttpConnection::Abort()
{
    m_ok = false;
    m_aborted = true;
    Close();
}

} // namespace marvik
