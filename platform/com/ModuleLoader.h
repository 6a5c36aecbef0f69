#pragma once

#include "platform/com/ModuleExports.h"

#include <string>

namespace platform::com {

// A module loaded into the process, with its exports (null for one it lacks).
struct LoadedModule {
    std::string path; // the real path
    DllGetClassObjectFunction getClassObject = nullptr;
    DllCanUnloadNowFunction canUnloadNow = nullptr;
    DllRegisterServerFunction registerServer = nullptr;
    DllUnregisterServerFunction unregisterServer = nullptr;
};

// Loads modules once per real path and keeps them for the life of the process: a module that made
// Qt objects must stay mapped, so nothing is ever unloaded (DllCanUnloadNow stays the callers' to
// ask). The table is process-wide and guarded.
class ModuleLoader {
public:
    // CO_E_DLLNOTFOUND when there is no such file, CO_E_ERRORINDLL when it does not load. The
    // module stays valid for the life of the process.
    static HRESULT load(const std::string& path, const LoadedModule** module);
    // The loader's message for the last failure of this thread ("" when none), for diagnostics.
    static std::string lastError();
};

} // namespace platform::com
