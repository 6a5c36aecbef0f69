/*
 * Sets up the process-wide environment that tests run in and removes its folder at exit.
 */
#include "testsupport/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {
namespace {

std::string& processTempDir()
{
    static std::string dir;
    return dir;
}

void removeProcessTempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(processTempDir(), ec);
}

} // namespace

void prepareTestEnvironment()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/test.XXXXXX";
    if (char* made = mkdtemp(pattern.data())) {
        processTempDir() = made;
        // Folders that tests make under TMPDIR later land inside this one and go with it.
        setenv("TMPDIR", made, 1);
        setenv("TEMP", made, 1);
        // Registered after the path's static string was first used, so the handler runs before
        // that string is destroyed.
        std::atexit(removeProcessTempDir);
    }
    setenv("TZ", "UTC", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

} // namespace testsupport
