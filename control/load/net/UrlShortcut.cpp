#include "control/load/net/UrlShortcut.h"

#include "control/load/net/LocalFile.h"
#include "control/load/net/WriteAll.h"
#include "control/url/CUrl.h"
#include "control/url/StringHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <optional>

namespace marvik {
namespace {

constexpr std::string_view SectionLine = "[InternetShortcut]";
// The longest section and URL lines looked at; the rest of a longer line is ignored.
constexpr std::size_t MaxSectionLine = 72;
constexpr std::size_t MaxUrlLine = 16384;

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

void TrimTrailingSpace(std::string& text)
{
    while (!text.empty() && IsSpace(text.back()))
        text.pop_back();
}

void TrimLeadingSpace(std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && IsSpace(text[start]))
        ++start;
    text.erase(0, start);
}

// Lines of a file read through a small buffer: a long line costs no memory, only time.
class LineReader {
public:
    explicit LineReader(int fd)
        : m_fd(fd)
    {
    }

    // The bytes up to CR, LF or the end, at most limit of them; the line ending stays unread.
    std::string ReadLine(std::size_t limit)
    {
        std::string line;
        for (int c = Peek(); c != -1 && c != '\r' && c != '\n' && line.size() < limit; c = Peek()) {
            line.push_back(static_cast<char>(c));
            ++m_pos;
        }
        return line;
    }

    // Skips what is left of the line, then one line ending: CR LF, CR or LF.
    void SkipRestOfLine()
    {
        int c = Peek();
        while (c != -1 && c != '\r' && c != '\n') {
            ++m_pos;
            c = Peek();
        }
        if (c == -1)
            return;
        ++m_pos;
        if (c == '\r' && Peek() == '\n')
            ++m_pos;
    }

    bool Failed() const { return m_failed; }

private:
    // The next byte without taking it; -1 at the end or after a read error.
    int Peek()
    {
        if (m_pos == m_end && !Fill())
            return -1;
        return static_cast<unsigned char>(m_buffer[m_pos]);
    }

    bool Fill()
    {
        if (m_failed)
            return false;
        ssize_t n;
        do {
            n = read(m_fd, m_buffer, sizeof m_buffer);
        } while (n < 0 && errno == EINTR);
        if (n < 0)
            m_failed = true;
        if (n <= 0)
            return false;
        m_pos = 0;
        m_end = static_cast<std::size_t>(n);
        return true;
    }

    int m_fd;
    char m_buffer[4096];
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_failed = false;
};

std::string ReadShortcut(int fd)
{
    LineReader in(fd);
    std::string section = in.ReadLine(MaxSectionLine);
    TrimLeadingSpace(section);
    TrimTrailingSpace(section);
    if (!EqualsNoCase(section, SectionLine))
        return {};
    in.SkipRestOfLine();
    // Only the line right after the section line is looked at.
    std::string line = in.ReadLine(MaxUrlLine);
    TrimTrailingSpace(line);
    if (in.Failed() || line.size() <= 4 || !EqualsNoCase(line.substr(0, 3), "URL"))
        return {};
    // A NUL would cut the URL wherever it is next handed on as a C string.
    if (line.find('\0') != std::string::npos)
        return {};
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return {};
    return TrimString(std::string_view(line).substr(equals + 1));
}

// Removes the file at path when it is still the regular file that was written.
void RemoveWrittenFile(const std::string& path, const struct stat& written)
{
    struct stat now;
    if (lstat(path.c_str(), &now) != 0 || !S_ISREG(now.st_mode))
        return;
    if (now.st_dev == written.st_dev && now.st_ino == written.st_ino)
        unlink(path.c_str());
}

} // namespace

bool WriteUrlShortcut(std::string_view url, const std::string& path)
{
    const std::string text = std::string(SectionLine) + "\r\nURL=" + std::string(url) + "\r\n";
    // Non-blocking, so that a FIFO put at the path fails instead of waiting for a reader.
    const int fd = open(
        path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd == -1)
        return false;
    struct stat written;
    const bool regular = fstat(fd, &written) == 0 && S_ISREG(written.st_mode);
    bool ok = WriteAll(fd, text);
    // Some file systems report a failed write only when the file is closed.
    if (close(fd) != 0)
        ok = false;
    if (!ok && regular)
        RemoveWrittenFile(path, written);
    return ok;
}

std::string ReadUrlShortcut(std::string_view text)
{
    const CUrl url(text);
    if (!(url.flags & CUrl::FlagFile) || !EndsWithNoCase(url.path, ".url"))
        return {};
    const std::optional<std::string> path = FilePathFromUrl(url);
    if (!path)
        return {};
    const int fd = OpenRegularFile(*path);
    if (fd == -1)
        return {};
    std::string found = ReadShortcut(fd);
    close(fd);
    return found;
}

} // namespace marvik
