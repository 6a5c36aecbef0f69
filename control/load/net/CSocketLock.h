#pragma once

#include <mutex>

namespace marvik {

// The process-wide socket lock: a counted object holding a re-entrant lock. The first control
// window takes a reference and every CTcpSocket holds one while it exists, so the lock outlives
// the last window while sockets remain. Acquire hands out the one object there is, making it
// when none exists; the last Release deletes it.
class CSocketLock {
public:
    static CSocketLock* Acquire();
    void Release();

    void Enter() { m_lock.lock(); }
    void Leave() { m_lock.unlock(); }

private:
    CSocketLock() = default;
    ~CSocketLock() = default;

    std::recursive_mutex m_lock;
    int m_references = 0; // under the registry's own lock
};

// Enter and leave the socket lock; the hold keeps the object alive.
void EnterSocketLock();
void LeaveSocketLock();

// Holds the socket lock for a scope.
class SocketLockHold {
public:
    SocketLockHold() { EnterSocketLock(); }
    ~SocketLockHold() { LeaveSocketLock(); }
    SocketLockHold(const SocketLockHold&) = delete;
    SocketLockHold& operator=(const SocketLockHold&) = delete;
};

} // namespace marvik
