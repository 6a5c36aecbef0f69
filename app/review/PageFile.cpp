/*
 * Replaces a page on disk through a temporary file in the same folder, turning failures into
 * numbered errors, and, as a separate call, makes the viewer load a page again.
 */
#include "app/review/PageFile.h"

#include "app/core/HtmlControl.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Error.h"
#include "platform/base/FileUrl.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace velmora {

namespace {

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    // write may take only part of the buffer: if 300 of 1000 bytes go out, the next pass sends 700
    // from offset 300.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void accessError()
{
    throw platform::base::Error(75, "Path/File access error");
}

} // namespace

void WritePageFile(const std::filesystem::path& path, const QString& html)
{
    const std::string bytes = platform::base::qstringToCp1252(html) + "\r\n";
    // The temporary file has to share path's folder, since rename cannot move a file across file
    // systems; mkostemp fills in the XXXXXX in place.
    std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw platform::base::Error(76, "Path not found");
        accessError();
    }
    // The page is read by the viewer like any file of the folder, not only by its writer.
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close comes first so that the descriptor is released even after a failed write; rename runs
    // only once the data is written, synced and closed.
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        accessError();
    }
}

void ShowPageFile(HtmlControl& viewer, const std::filesystem::path& path)
{
    for (const QString& url : viewer.CachedPages())
        viewer.DismissPage(url);
    viewer.Navigate(
        QString::fromStdString(platform::base::fileUrlFromPath(path.string())), 0, 0, {}, {}, {});
    viewer.SetHiddenFlag({}, 0);
}

} // namespace velmora
