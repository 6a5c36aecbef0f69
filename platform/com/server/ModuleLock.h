#pragma once

#include "platform/com/ComTypes.h"
#include "platform/com/HResult.h"

namespace platform::com {

// The lock count of the module this code is linked into (objects alive and LockServer calls);
// DllCanUnloadNow answers S_OK only at 0. Each module has its own count: this code is linked into
// every module statically, with its symbols hidden. An object holds one as a member.
class ModuleLock {
public:
    ModuleLock() { lock(); }
    ModuleLock(const ModuleLock&) { lock(); }
    ModuleLock& operator=(const ModuleLock&) = default;
    ~ModuleLock() { unlock(); }

    static void lock();
    static void unlock();
    static LONG count();
};

// What DllCanUnloadNow answers.
HRESULT moduleCanUnloadNow();

} // namespace platform::com
