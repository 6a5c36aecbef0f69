#pragma once

#include <filesystem>

namespace platform::base {

// The folder for temporary files: TEMP, else TMPDIR, else the system's.
std::filesystem::path tempFolder();

} // namespace platform::base
