/*
 * Gives the override when one is set, else reads the executable's link anew; a mutex guards the
 * override.
 */
#include "platform/base/ProgramFolder.h"

#include <mutex>

namespace platform::base {
namespace {

std::mutex gMutex;
std::filesystem::path gOverride;

} // namespace

std::filesystem::path programFolder()
{
    {
        std::lock_guard lock(gMutex);
        if (!gOverride.empty())
            return gOverride;
    }
    // With an error code a failed read does not throw, and the current directory stands in.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path();
    return exe.parent_path();
}

void setProgramFolder(const std::filesystem::path& folder)
{
    std::lock_guard lock(gMutex);
    gOverride = folder;
}

} // namespace platform::base
