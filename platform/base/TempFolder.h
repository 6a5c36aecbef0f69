#pragma once

#include <filesystem>

namespace platform::base {

// The folder for temporary files: TEMP, else TMPDIR, else the system's.
std::filesystem::path tempFolder();

// A folder inside tempFolder() that belongs to this process alone, for files that other users must
// neither read nor replace: made on first use with a name no one else holds and mode 0700, made
// anew when the temporary folder has changed or the folder is no longer the one made (gone, or
// something else in its place), and removed with all it holds when the process exits. For the
// program's user-interface thread. Throws Error 76 (Path not found) when the temporary folder is
// missing, else 75 (Path/File access error) when the folder cannot be made.
std::filesystem::path privateTempFolder();

} // namespace platform::base
