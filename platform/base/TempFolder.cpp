#include "platform/base/TempFolder.h"

#include <cstdlib>

namespace platform::base {

std::filesystem::path tempFolder()
{
    for (const char* name : {"TEMP", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    std::error_code ec;
    std::filesystem::path system = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : system;
}

} // namespace platform::base
