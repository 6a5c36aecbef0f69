/*
 * Stores a growing run of bytes, first in a string and later in an unlinked temporary file. Bytes
 * come in through Reserve and Append, or through Room and Commit, and leave through Read or
 * ReadAt. Whether m_file is -1 decides what m_memory means: the content with spare room after it,
 * or just a staging block. m_length counts the content in both states.
 */
#include "control/load/net/CContentBuffer.h"

#include "control/load/net/WriteAll.h"
#include "platform/base/TempFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace marvik {
namespace {

// Spare room up to this much stays with a kept buffer: giving it back would copy the content.
constexpr std::size_t RoomKept = 4096;

} // namespace

CContentBuffer::CContentBuffer(std::string bytes)
    : m_memory(std::move(bytes))
    , m_length(m_memory.size())
{
}

CContentBuffer::~CContentBuffer()
{
    if (m_file != -1)
        close(m_file);
}

void CContentBuffer::Reserve(std::uint64_t n)
{
    // Exactly MemoryLimit still fits: at a length of 131071, one more byte stays in memory and two
    // cause a spill.
    if (m_file != -1 || m_length + n <= MemoryLimit)
        return;
    Spill();
}

bool CContentBuffer::Spill()
{
    std::string name = (platform::base::tempFolder() / "WTXXXXXX").string();
    // Appending: writes land at the end whatever the descriptor's offset, also after Truncate.
    const int fd = mkostemp(name.data(), O_APPEND | O_CLOEXEC);
    if (fd == -1)
        return false;
    // The open descriptor keeps the file alive; its space is freed when the destructor closes it.
    unlink(name.c_str());
    if (!WriteAll(fd, std::string_view(m_memory.data(), m_length))) {
        close(fd);
        return false;
    }
    // Switched only after the whole copy succeeded, so a failed spill leaves the content in memory
    // intact.
    m_file = fd;
    std::string().swap(m_memory);
    return true;
}

bool CContentBuffer::Append(const void* bytes, std::size_t n)
{
    if (m_file == -1) {
        // Replaces from m_length on, not from the string's end, so leftover room is dropped: with
        // 10 bytes of content in a string of 64, new bytes start at 10.
        m_memory.replace(m_length, std::string::npos, static_cast<const char*>(bytes), n);
        m_length += n;
        return true;
    }
    const bool written = WriteAll(m_file, std::string_view(static_cast<const char*>(bytes), n));
    // A partial write leaves the file longer than before; its size is what the buffer holds.
    const off_t end = lseek(m_file, 0, SEEK_END);
    if (end >= 0)
        m_length = static_cast<std::uint64_t>(end);
    return written;
}

std::span<char> CContentBuffer::Room(std::size_t n)
{
    if (m_file != -1) {
        if (m_memory.size() < n)
            m_memory.resize(n);
        return { m_memory.data(), m_memory.size() };
    }
    if (m_memory.size() - m_length < n) {
        // Grown as appends grow it, so that a body received block by block is copied seldom.
        m_memory.reserve(m_length + n);
        // Makes spare capacity part of the string's size, so that a receive may write to it and
        // the next calls find room without growing.
        m_memory.resize(m_memory.capacity());
    }
    return { m_memory.data() + m_length, m_memory.size() - m_length };
}

bool CContentBuffer::Commit(std::size_t n)
{
    if (m_file != -1)
        return Append(m_memory.data(), n);
    m_length += n;
    // The spill's result is not needed: when it fails, the committed bytes are still held in
    // memory.
    if (m_length > MemoryLimit)
        Spill();
    return true;
}

void CContentBuffer::ReleaseRoom()
{
    if (m_file != -1) {
        std::string().swap(m_memory);
        return;
    }
    m_memory.resize(m_length);
    if (m_memory.capacity() - m_length > RoomKept)
        m_memory.shrink_to_fit();
}

bool CContentBuffer::Truncate()
{
    m_position = 0;
    if (m_file == -1) {
        m_memory.clear();
        m_length = 0;
        return true;
    }
    if (ftruncate(m_file, 0) != 0)
        return false;
    m_length = 0;
    return true;
}

std::size_t CContentBuffer::Read(void* buffer, std::size_t count)
{
    const std::size_t got = ReadAt(m_position, buffer, count);
    m_position += got;
    return got;
}

std::size_t CContentBuffer::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const
{
    if (offset >= m_length)
        return 0;
    // Cut to the content's end, so room not yet committed is never read: at offset 90 of 100, a
    // request for 50 gives 10.
    const std::size_t n
        = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_length - offset));
    if (m_file == -1) {
        std::memcpy(buffer, m_memory.data() + offset, n);
        return n;
    }
    ssize_t got;
    do {
        got = pread(m_file, buffer, n, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

void CContentBuffer::Seek(std::uint64_t position)
{
    m_position = std::min(position, m_length);
}

} // namespace marvik
