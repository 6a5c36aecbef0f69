/*
 * Keeps the socket timeout and count in two atomics, so that threads can read and change them
 * without a lock.
 */
#include "control/load/net/SocketGlobals.h"

#include <atomic>

namespace marvik {

namespace {

std::atomic<int> socketTimeout { DefaultSocketTimeout };
std::atomic<int> socketCount { 0 };

} // namespace

bool InitWinsock()
{
    return true;
}

int GetSocketTimeout()
{
    return socketTimeout.load();
}

void SetSocketTimeout(int seconds)
{
    socketTimeout.store(seconds);
}

int GetSocketCount()
{
    return socketCount.load();
}

// A negative change lowers the count.
void AddSocketCount(int change)
{
    socketCount.fetch_add(change);
}

} // namespace marvik
