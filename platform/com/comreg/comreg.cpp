// comreg: registers or unregisters a component module by calling its own exports.
//
//   comreg [-u] [--registry FILE] MODULE
//
// The registry is the file named by --registry, else by COM_REGISTRY_FILE, else the user's.

#include "platform/com/ModuleLoader.h"
#include "platform/com/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace platform::com;

namespace {

// Exit status 2 marks a bad command line; failures after parsing give 1.
int usage()
{
    std::fprintf(stderr, "usage: comreg [-u] [--registry FILE] MODULE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    bool unregister = false;
    std::string module;
    for (int i = 1; i < argc; ++i) {
        // Options may stand before or after MODULE, since each argument is tested on its own.
        if (!std::strcmp(argv[i], "-u") || !std::strcmp(argv[i], "/u")) {
            unregister = true;
        } else if (!std::strcmp(argv[i], "--registry") && i + 1 < argc) {
            // Set before the module is loaded, so that its registration code, which runs in this
            // process, sees the same choice; the final 1 replaces an inherited value.
            setenv(Registry::kEnvironmentVariable, argv[++i], 1);
        } else if (argv[i][0] == '-' || !module.empty()) {
            // An unknown option, a second module name, and a trailing `--registry` with no file
            // (it fails the `i + 1 < argc` test) all end here.
            return usage();
        } else {
            module = argv[i];
        }
    }
    if (module.empty())
        return usage();

    const LoadedModule* loaded = nullptr;
    HRESULT hr = ModuleLoader::load(module, &loaded);
    if (FAILED(hr)) {
        std::fprintf(stderr, "comreg: cannot load %s (0x%08X): %s\n", module.c_str(),
            static_cast<unsigned>(hr), ModuleLoader::lastError().c_str());
        return 1;
    }
    const auto entry = unregister ? loaded->unregisterServer : loaded->registerServer;
    // A successful load does not promise this export, so the pointer is tested before the call.
    if (!entry) {
        std::fprintf(stderr, "comreg: %s exports no %s\n", module.c_str(),
            unregister ? "DllUnregisterServer" : "DllRegisterServer");
        return 1;
    }
    hr = entry();
    // FAILED holds only for negative values: S_FALSE (1) counts as success and the tool exits with
    // 0.
    if (FAILED(hr)) {
        std::fprintf(stderr, "comreg: %s of %s failed (0x%08X)\n",
            unregister ? "unregistration" : "registration", module.c_str(),
            static_cast<unsigned>(hr));
        return 1;
    }
    std::printf("comreg: %s %s in %s\n", unregister ? "unregistered" : "registered",
        loaded->path.c_str(), Registry::defaultPath().c_str());
    return 0;
}
