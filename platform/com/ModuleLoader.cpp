/*
 * Loads shared libraries into the process and looks up their COM entry points. Each load resolves
 * the path, searches a process-wide table under a mutex and opens the library only if it is not
 * there yet. Table entries are never removed, so the record pointers handed out stay valid.
 */
#include "platform/com/ModuleLoader.h"

#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace platform::com {
namespace {

struct Modules {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<LoadedModule>> byPath;
};

Modules& modules()
{
    static Modules m;
    return m;
}

thread_local std::string lastLoadError;

template <class F> F exportOf(void* handle, const char* name)
{
    // dlsym gives null for a name the module lacks, so callers must test an export before calling
    // it.
    return reinterpret_cast<F>(::dlsym(handle, name));
}

} // namespace

HRESULT ModuleLoader::load(const std::string& path, const LoadedModule** module)
{
    if (!module)
        return E_POINTER;
    *module = nullptr;
    try {
        std::error_code ec;
        // Links and relative spellings of one file resolve to the same path and so share one table
        // entry.
        const std::filesystem::path real = std::filesystem::canonical(path, ec);
        if (ec || !std::filesystem::is_regular_file(real, ec)) {
            lastLoadError = "no such module: " + path;
            return CO_E_DLLNOTFOUND;
        }
        Modules& m = modules();
        // Held across dlopen, so two threads cannot both load a new module; a module's static
        // initialisers must therefore not call load.
        std::lock_guard guard(m.lock);
        auto found = m.byPath.find(real.string());
        if (found != m.byPath.end()) {
            *module = found->second.get();
            return S_OK;
        }
        // RTLD_NOW makes an unresolved function fail here and not at its first call.
        void* handle = ::dlopen(real.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            lastLoadError = why ? why : "the module does not load";
            return CO_E_ERRORINDLL;
        }
        auto loaded = std::make_unique<LoadedModule>();
        loaded->path = real.string();
        loaded->getClassObject = exportOf<DllGetClassObjectFunction>(handle, "DllGetClassObject");
        loaded->canUnloadNow = exportOf<DllCanUnloadNowFunction>(handle, "DllCanUnloadNow");
        loaded->registerServer = exportOf<DllRegisterServerFunction>(handle, "DllRegisterServer");
        loaded->unregisterServer
            = exportOf<DllUnregisterServerFunction>(handle, "DllUnregisterServer");
        *module = loaded.get();
        m.byPath.emplace(real.string(), std::move(loaded));
        lastLoadError.clear();
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

std::string ModuleLoader::lastError()
{
    return lastLoadError;
}

} // namespace platform::com
