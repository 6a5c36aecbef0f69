#pragma once

#include "platform/base/TempFolder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace marvik::fuzz {

// A fuzzer's own folder for the files it writes, made in the temporary folder and removed with
// everything in it when the process ends normally. A fuzzer keeps one for its whole run and never
// changes the process's working folder, so corpus folders named relative to it are still found.
class TempFolder {
public:
    explicit TempFolder(const char* name)
    {
        std::string pattern = (platform::base::tempFolder() / name).string() + ".XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("cannot make the fuzzer's temporary folder");
            std::abort();
        }
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace marvik::fuzz
