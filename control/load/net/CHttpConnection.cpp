#include "control/load/net/CHttpConnection.h"

#include <algorithm>
#include <climits>

namespace marvik {

bool CHttpConnection::SendRequest(const std::string& host, int port, std::string_view request)
{
    // The socket layer would cut the port to 16 bits and reach another one.
    bool sent = port >= 1 && port <= 65535;
    // Checked after Create too: an abort that came before the socket existed had nothing to close.
    sent = sent && Usable() && Create() && Usable();
    sent = sent && Connect(host, port) && Usable();
    sent = sent && SendAll(request.data(), request.size()) && Usable();
    m_ok = sent;
    return sent;
}

std::size_t CHttpConnection::Receive(void* buffer, std::size_t n)
{
    if (n == 0)
        return 0;
    if (!Usable()) {
        m_ok = false;
        return 0;
    }
    const int received = Recv(static_cast<char*>(buffer),
        static_cast<int>(std::min<std::size_t>(n, static_cast<std::size_t>(INT_MAX))));
    if (received > 0)
        return static_cast<std::size_t>(received);
    m_endedInError = ReceiveFailed() && !m_aborted;
    m_ok = false;
    return 0;
}

void CHttpConnection::Abort()
{
    m_ok = false;
    m_aborted = true;
    Close();
}

} // namespace marvik
