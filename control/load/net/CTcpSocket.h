#pragma once

#include "platform/net/AbortSignal.h"
#include "platform/net/Ipv4Endpoint.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace marvik {

class CSocketLock;

// A blocking TCP connection for one HTTP request, with the receive time-out of SocketTimeout.
//
// Threads: the thread that calls Create owns the socket and makes every call but an abort. Close
// from any other thread is an abort: it shuts the connection down and wakes a pending Connect, so
// the owner's call in progress returns and fails, and every later call fails at once. Only the
// owner closes the descriptor (its own Close, the next Create, or the destructor), so a blocked
// call never acts on a number the system has handed out again. The descriptor is read and closed
// under the socket lock, which serialises an abort with the owner's close.
class CTcpSocket {
public:
    CTcpSocket();
    virtual ~CTcpSocket();
    CTcpSocket(const CTcpSocket&) = delete;
    CTcpSocket& operator=(const CTcpSocket&) = delete;

    bool Create();
    // Fills the address from a dotted address, the host-name cache or the resolver; an empty host
    // is this machine. The port is a plain number.
    bool Resolve(const std::string& host, int port);
    bool Connect(const std::string& host, int port);
    // Sends every byte; false when any could not be sent.
    bool SendAll(const char* bytes, std::size_t n);
    // Receives up to n bytes; 0 at the end of the data, on an error or time-out, or after Close.
    int Recv(char* buffer, int n);
    void Close();

    // Whether the last Recv that gave 0 ended in an error (a reset, a time-out, an abort, a closed
    // socket) rather than the peer closing the connection in order.
    bool ReceiveFailed() const { return m_receiveFailed; }
    int GetHandle() const { return m_socket.load(); }
    const platform::net::Ipv4Endpoint& GetAddress() const { return m_address; }

private:
    bool IsUsable() const { return m_socket.load() != -1 && !m_aborted.load(); }
    void Abort();
    void CloseDescriptor();

    std::atomic<int> m_socket { -1 };
    std::atomic<bool> m_aborted { false };
    std::atomic<std::thread::id> m_owner;
    bool m_receiveFailed = false;
    platform::net::Ipv4Endpoint m_address;
    platform::net::AbortSignal m_abort;
    CSocketLock* m_lock;
};

} // namespace marvik
