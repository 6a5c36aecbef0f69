#pragma once

#include <filesystem>

namespace platform::base {

// The folder of the running executable, where the program finds its databases, pages and pictures.
std::filesystem::path programFolder();
// Replaces the folder for the rest of the process (tests); an empty path restores the real one.
void setProgramFolder(const std::filesystem::path& folder);

} // namespace platform::base
