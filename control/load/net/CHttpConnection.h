#pragma once

#include "control/load/net/CTcpSocket.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace marvik {

// The connection of one HTTP/1.0 request: connect, send the whole request, then receive until the
// server closes. Received bytes pass through a buffer of a few KiB, so that the header reader's
// one-byte reads cost no system call each.
//
// Threads: the load job's worker sends and receives; Abort may come from any thread at any time and
// makes the worker's call in progress, and every later one, fail.
class CHttpConnection : public CTcpSocket {
public:
    // In early-return mode a receive hands out what it has once it holds this many bytes.
    static constexpr std::size_t EarlyReturnBytes = 128;

    // Connects to the host and port (1 to 65535) and sends the request. Each step runs only when
    // the one before succeeded and no abort came meanwhile; the ok flag holds the outcome.
    bool SendRequest(const std::string& host, int port, std::string_view request, bool earlyReturn);
    // Fills the buffer from the connection until n bytes are there or, in early-return mode, at
    // least EarlyReturnBytes together with the `held` bytes the caller has for its reader already;
    // or until the data ends, which clears the ok flag.
    std::size_t Receive(void* buffer, std::size_t n, std::size_t held = 0);
    void Abort();

    void SetEarlyReturn(bool earlyReturn) { m_earlyReturn = earlyReturn; }
    // Received bytes not yet handed out: a receive of so many returns without waiting.
    std::size_t Pending() const { return m_aborted ? 0 : m_pendingEnd - m_pendingStart; }
    bool IsOk() const { return m_ok.load(); }
    bool IsAborted() const { return m_aborted.load(); }
    // Whether the data ended in an error (a reset, the receive time-out) rather than the server
    // closing the connection in order, or an abort.
    bool EndedInError() const { return m_endedInError; }

private:
    bool Usable() const { return m_ok.load() && !m_aborted.load(); }

    std::atomic<bool> m_ok { true };
    std::atomic<bool> m_aborted { false };
    std::atomic<bool> m_earlyReturn { false };
    // Used by the worker only: received bytes not yet handed out, from m_pendingStart on.
    char m_pending[4096];
    std::size_t m_pendingStart = 0;
    std::size_t m_pendingEnd = 0;
    bool m_endedInError = false;
};

} // namespace marvik
