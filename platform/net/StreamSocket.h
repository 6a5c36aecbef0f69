#pragma once

#include "platform/net/Ipv4Endpoint.h"

#include <cstddef>
#include <cstdint>

namespace platform::net {

// Calls on a TCP socket descriptor. None of them raises SIGPIPE, and each retries a call that a
// signal interrupted.

// A new IPv4 stream socket, not inherited by child processes; -1 on failure.
int openStreamSocket();

// Receives give up with an error after the given number of seconds (0: they wait without limit).
bool setReceiveTimeout(int fd, int64_t seconds);

enum class ConnectOutcome { Connected, Failed, TimedOut, Aborted };

// Connects to the endpoint and waits until the connection is made, fails, the abort descriptor
// becomes readable, or (when limitSeconds is above 0) that many seconds pass. The socket is
// blocking again afterwards.
ConnectOutcome connectWithin(
    int fd, const Ipv4Endpoint& endpoint, int abortFd, int64_t limitSeconds);

// Sends every byte, however many calls it takes; false on the first error (a peer that has gone).
bool sendAll(int fd, const char* bytes, std::size_t n);

// One receive: the number of bytes (above 0), 0 when the peer closed the connection in order or the
// socket was shut down, -1 on an error (a reset, a receive time-out).
long receiveSome(int fd, char* buffer, std::size_t n);

// Ends both directions, so that a call blocked on the socket in another thread returns.
void shutdownBoth(int fd);

void closeSocket(int fd);

} // namespace platform::net
