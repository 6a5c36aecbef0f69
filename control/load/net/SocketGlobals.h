#pragma once

namespace marvik {

// Process-wide socket state, shared by every control and load thread of the process.

constexpr int DefaultSocketTimeout = 120;

// Starts the sockets library for the first control window. POSIX sockets need no start: true.
bool InitWinsock();

// SocketTimeout in seconds: 0 sets no socket options (receives and connects wait without limit),
// a negative value works as its absolute value and also makes resolving and connecting take turns
// across the process.
int GetSocketTimeout();
void SetSocketTimeout(int seconds);

// The number of CTcpSocket objects in existence.
int GetSocketCount();
void AddSocketCount(int change);

} // namespace marvik
