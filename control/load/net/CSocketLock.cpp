#include "control/load/net/CSocketLock.h"

namespace marvik {

namespace {

// Guards the pointer to the one lock object and its count, so that a Release to 0 and an Acquire
// never meet half-way.
std::mutex registryLock;
CSocketLock* current = nullptr;

} // namespace

CSocketLock* CSocketLock::Acquire()
{
    std::lock_guard<std::mutex> guard(registryLock);
    if (!current)
        current = new CSocketLock;
    ++current->m_references;
    return current;
}

void CSocketLock::Release()
{
    std::lock_guard<std::mutex> guard(registryLock);
    if (--m_references > 0)
        return;
    if (current == this)
        current = nullptr;
    delete this;
}

void EnterSocketLock()
{
    CSocketLock::Acquire()->Enter();
}

void LeaveSocketLock()
{
    CSocketLock* lock = nullptr;
    {
        // The reference taken by EnterSocketLock keeps this object current.
        std::lock_guard<std::mutex> guard(registryLock);
        lock = current;
    }
    lock->Leave();
    lock->Release();
}

} // namespace marvik
