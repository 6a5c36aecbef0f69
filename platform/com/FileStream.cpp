/*
 * Implements a stream on a POSIX file descriptor. create() and openRead() share one local helper
 * that opens the descriptor and hands it to a FileStream, which then owns it and closes it in its
 * destructor. Read, Write and Seek work on the descriptor's own file position, so a transfer
 * starts where the last one ended. System errors come back as STG_E codes.
 */
#include "platform/com/FileStream.h"

#include "platform/com/MemoryStream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::com {
namespace {

HRESULT open(const std::filesystem::path& path, int flags, ComPtr<IStream>& stream) noexcept
{
    stream.reset();
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == ENOENT ? STG_E_FILENOTFOUND : STG_E_ACCESSDENIED;
    stream = makeObject<FileStream>(fd);
    // No object took the descriptor over, so it has to be closed here or it would leak.
    if (!stream) {
        ::close(fd);
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

} // namespace

HRESULT FileStream::create(const std::filesystem::path& path, ComPtr<IStream>& stream) noexcept
{
    return open(path, O_RDWR | O_CREAT | O_TRUNC, stream);
}

HRESULT FileStream::openRead(const std::filesystem::path& path, ComPtr<IStream>& stream) noexcept
{
    return open(path, O_RDONLY, stream);
}

FileStream::~FileStream()
{
    ::close(fd_);
}

HRESULT FileStream::Read(void* buffer, ULONG size, ULONG* read) noexcept
{
    if (read)
        *read = 0;
    if (!buffer && size)
        return STG_E_INVALIDPOINTER;
    ULONG done = 0;
    // One read may return less than asked, so this loops until the request is filled or the file
    // ends. With 10 bytes left and size 16, it gets 10, then 0, and returns S_OK with *read = 10.
    while (done < size) {
        const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return STG_E_READFAULT;
        if (n == 0)
            break;
        done += static_cast<ULONG>(n);
    }
    if (read)
        *read = done;
    return S_OK;
}

HRESULT FileStream::Write(const void* buffer, ULONG size, ULONG* written) noexcept
{
    if (written)
        *written = 0;
    if (!buffer && size)
        return STG_E_INVALIDPOINTER;
    ULONG done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, size - done);
        // A signal interrupted the call before it moved any data, so the same part is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno == ENOSPC ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
        done += static_cast<ULONG>(n);
        // Updated after each chunk, so a failure part-way still reports the bytes already written.
        if (written)
            *written = done;
    }
    return S_OK;
}

HRESULT FileStream::Seek(LONGLONG move, DWORD origin, ULONGLONG* position) noexcept
{
    ULONGLONG size = 0;
    if (HRESULT hr = GetSize(&size); FAILED(hr))
        return hr;
    // Asks for the position without moving it; the file position changes only after seekTarget()
    // has accepted the move.
    const off_t current = ::lseek(fd_, 0, SEEK_CUR);
    ULONGLONG target = 0;
    if (current < 0 || !seekTarget(move, origin, static_cast<ULONGLONG>(current), size, target))
        return STG_E_INVALIDFUNCTION;
    if (::lseek(fd_, static_cast<off_t>(target), SEEK_SET) < 0)
        return STG_E_INVALIDFUNCTION;
    if (position)
        *position = target;
    return S_OK;
}

HRESULT FileStream::SetSize(ULONGLONG size) noexcept
{
    return ::ftruncate(fd_, static_cast<off_t>(size)) == 0 ? S_OK : STG_E_MEDIUMFULL;
}

HRESULT FileStream::GetSize(ULONGLONG* size) noexcept
{
    if (!size)
        return STG_E_INVALIDPOINTER;
    struct stat st { };
    if (::fstat(fd_, &st) != 0)
        return STG_E_ACCESSDENIED;
    *size = static_cast<ULONGLONG>(st.st_size);
    return S_OK;
}

} // namespace platform::com
