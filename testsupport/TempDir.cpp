/*
 * Gives a test its own folder, from SetUp to TearDown, and fills it with files on request.
 */
#include "testsupport/TempDir.h"

#include <cstdlib>
#include <fstream>

namespace testsupport {

void TempDirTest::SetUp()
{
    const char* base = std::getenv("TMPDIR");
    // mkdtemp replaces the six X in place, so the pattern must be a writable string.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/case.XXXXXX";
    char* made = mkdtemp(pattern.data());
    ASSERT_NE(made, nullptr) << "cannot make a temporary folder";
    dir_ = made;
}

void TempDirTest::TearDown()
{
    // With an error code, a failed removal does not throw.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::filesystem::path TempDirTest::writeFile(const std::string& name, const std::string& bytes) const
{
    std::filesystem::path path = dir_ / name;
    // Lets a name such as "a/b.txt" bring its own subfolder.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace testsupport
