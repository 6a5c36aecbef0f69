#include "platform/base/TempFolder.h"

#include "platform/base/Error.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace platform::base {

namespace {

// The private folders this process made, removed when it exits.
class PrivateFolders {
public:
    PrivateFolders() = default;
    PrivateFolders(const PrivateFolders&) = delete;
    PrivateFolders& operator=(const PrivateFolders&) = delete;
    ~PrivateFolders()
    {
        std::error_code ignored;
        for (const std::filesystem::path& folder : made_)
            std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path inside(const std::filesystem::path& base)
    {
        if (base != base_ || !stillOurs(current_)) {
            current_ = make(base);
            base_ = base;
            made_.push_back(current_);
        }
        return current_;
    }

private:
    // The folder as it was made: a directory (not a link to one) of this user's, closed to others.
    static bool stillOurs(const std::filesystem::path& folder)
    {
        struct stat st { };
        return !folder.empty() && ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)
            && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
    }

    // mkdtemp makes the folder under a name that did not exist, closed to others; it never
    // follows a link that someone put in the way. The mode is set again for a umask that took
    // the owner's own rights away.
    static std::filesystem::path make(const std::filesystem::path& base)
    {
        std::string pattern
            = (base / (std::string(program_invocation_short_name) + ".XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            if (errno == ENOENT || errno == ENOTDIR)
                throw Error(76, "Path not found");
            throw Error(75, "Path/File access error");
        }
        if (::chmod(pattern.c_str(), 0700) != 0) {
            ::rmdir(pattern.c_str());
            throw Error(75, "Path/File access error");
        }
        return pattern;
    }

    std::filesystem::path base_;
    std::filesystem::path current_;
    std::vector<std::filesystem::path> made_;
};

} // namespace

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

std::filesystem::path privateTempFolder()
{
    static PrivateFolders folders;
    return folders.inside(tempFolder());
}

} // namespace platform::base
