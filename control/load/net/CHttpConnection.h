#pragma once

#include "control/load/net/CTcpSocket.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace marvik {

// The connection of one HTTP/1.0 request: connect, send the whole request, then receive until the
// server closes.
//
// Threads: the load job's worker sends and receives; Abort may come from any thread at any time and
// makes the worker's call in progress, and every later one, fail.
class CHttpConnection : public CTcpSocket {
public:
    // Connects to the host and port (1 to 65535) and sends the request. Each step runs only when
    // the one before succeeded and no abort came meanwhile; the ok flag holds the outcome.
    bool SendRequest(const std::string& host, int port, std::string_view request);
    // Waits for data and takes what has arrived, up to n bytes; 0 when the data ended, which clears
    // the ok flag.
    std::size_t Receive(void* buffer, std::size_t n);
    void Abort();

    bool IsOk() const { return m_ok.load(); }
    bool IsAborted() const { return m_aborted.load(); }
    // Whether the data ended in an error (a reset, the receive time-out) rather than the server
    // closing the connection in order, or an abort.
    bool EndedInError() const { return m_endedInError; }

private:
    bool Usable() const { return m_ok.load() && !m_aborted.load(); }

    std::atomic<bool> m_ok { true };
    std::atomic<bool> m_aborted { false };
    bool m_endedInError = false; // worker only
};

} // namespace marvik
