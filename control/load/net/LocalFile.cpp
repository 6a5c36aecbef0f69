/*
 * Turns a file URL into a path and opens a path for reading, as two separate steps; the caller
 * owns the descriptor and must close it.
 */
#include "control/load/net/LocalFile.h"

#include "control/url/CUrl.h"
#include "control/url/StringHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace marvik {

std::optional<std::string> FilePathFromUrl(const CUrl& url)
{
    std::string name = url.path;
    UrlDecode(name);
    if (name.find('\0') != std::string::npos)
        return std::nullopt;
    return name;
}

int OpenRegularFile(const std::string& name)
{
    struct stat info;
    // stat follows symbolic links, so a link to a regular file passes.
    if (stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd == -1)
        return -1;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace marvik
