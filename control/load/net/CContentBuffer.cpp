#include "control/load/net/CContentBuffer.h"

#include "control/load/net/WriteAll.h"
#include "platform/base/TempFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace marvik {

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
    unlink(name.c_str());
    if (!WriteAll(fd, m_memory)) {
        close(fd);
        return false;
    }
    m_file = fd;
    std::string().swap(m_memory);
    return true;
}

bool CContentBuffer::Append(const void* bytes, std::size_t n)
{
    if (m_file == -1) {
        m_memory.append(static_cast<const char*>(bytes), n);
        m_length = m_memory.size();
        return true;
    }
    const bool written = WriteAll(m_file, std::string_view(static_cast<const char*>(bytes), n));
    // A partial write leaves the file longer than before; its size is what the buffer holds.
    const off_t end = lseek(m_file, 0, SEEK_END);
    if (end >= 0)
        m_length = static_cast<std::uint64_t>(end);
    return written;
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
    const std::size_t n
        = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_length - m_position));
    if (n == 0)
        return 0;
    if (m_file == -1) {
        std::memcpy(buffer, m_memory.data() + m_position, n);
        m_position += n;
        return n;
    }
    ssize_t got;
    do {
        got = pread(m_file, buffer, n, static_cast<off_t>(m_position));
    } while (got < 0 && errno == EINTR);
    if (got <= 0)
        return 0;
    m_position += static_cast<std::uint64_t>(got);
    return static_cast<std::size_t>(got);
}

void CContentBuffer::Seek(std::uint64_t position)
{
    m_position = std::min(position, m_length);
}

} // namespace marvik
