/*
 * Picks a file name for a URL and copies a content buffer to disk. DefaultSaveName tests the name
 * against one directory, and SaveToFile joins directory and name again by itself, so both need the
 * same directory for the name's uniqueness to hold for the file written.
 */
#include "control/load/navigation/PageSaving.h"

#include "control/load/navigation/SaveFileName.h"
#include "control/load/net/CContentBuffer.h"
#include "control/load/net/WriteAll.h"

#include <fcntl.h>
#include <unistd.h>

namespace marvik {
namespace {

constexpr std::size_t SavePiece = 512;

// Copies the stream from its start to the file; false when a read or a write failed.
bool CopyStream(CContentBuffer& stream, int fd)
{
    // Reads move the buffer's own position, so one that was read before has to be rewound first.
    stream.Seek(0);
    char piece[SavePiece];
    for (;;) {
        const std::size_t n = stream.Read(piece, sizeof piece);
        if (n == 0)
            break;
        if (!WriteAll(fd, std::string_view(piece, n)))
            return false;
    }
    // A read that stopped short of the end failed.
    return stream.GetPosition() == stream.GetLength();
}

} // namespace

std::string DefaultSaveName(std::string_view url, std::string_view extension,
    const std::string& downloadDir, const std::string& currentDirectory)
{
    return MakeSaveFileName(
        url, true, extension, downloadDir.empty() ? currentDirectory : downloadDir);
}

std::string JoinPath(const std::string& directory, const std::string& name)
{
    if (directory.empty())
        return name;
    return directory + (directory.back() == '/' ? "" : "/") + name;
}

int SaveToFile(CContentBuffer* stream, const std::string& directory, const std::string& name)
{
    if (!stream)
        return SaveNoStream;
    const std::string path = JoinPath(directory, name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd == -1)
        return SaveCannotCreate;
    const bool copied = CopyStream(*stream, fd);
    // Closed after a failed copy too, and its result counts, since some file systems report a
    // write error only at close.
    const bool closed = ::close(fd) == 0;
    if (copied && closed)
        return SaveOk;
    ::unlink(path.c_str());
    return SaveWriteFailed;
}

} // namespace marvik
