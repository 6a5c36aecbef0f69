#include "platform/com/server/ModulePath.h"

#include <dlfcn.h>
#include <filesystem>

namespace platform::com {
namespace {

// Its address lies inside the module that links this file.
void anchor()
{
}

} // namespace

std::string modulePath()
{
    Dl_info info {};
    if (!::dladdr(reinterpret_cast<void*>(&anchor), &info) || !info.dli_fname)
        return {};
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::string(info.dli_fname) : real.string();
}

} // namespace platform::com
