/*
 * Serves a local file as a load source. Open turns the URL into a path and tries it, then variants
 * with fewer directories, until a regular file opens. Read hands out pushed-back bytes first and
 * file bytes after them, recording the latter through AppendContent. The descriptor m_file is -1
 * while nothing is open, which lets CloseFile run repeatedly.
 */
#include "control/load/net/CFileSource.h"

#include "control/load/net/LocalFile.h"

#include <unistd.h>

#include <cerrno>

namespace marvik {
namespace {

// The name one directory further out: "/a/b/x" gives "/a/x", "/x" gives "x"; false when the name
// has no directory left.
bool DropInnermostDirectory(std::string& name)
{
    const std::size_t last = name.rfind('/');
    if (last == std::string::npos)
        return false;
    // For "/x" last is 0, and last - 1 would wrap round and find the same slash again; the name
    // would never shrink and Open would loop for ever.
    const std::size_t previous = last == 0 ? std::string::npos : name.rfind('/', last - 1);
    if (previous == std::string::npos)
        name.erase(0, last + 1);
    else
        name.erase(previous, last - previous);
    return true;
}

} // namespace

CFileSource::CFileSource(const CUrl& url, CPageHost* owner)
    : CUrlSource(url, owner)
{
}

CFileSource::~CFileSource()
{
    CloseFile();
}

void CFileSource::CloseFile()
{
    if (m_file != -1)
        close(m_file);
    m_file = -1;
}

bool CFileSource::Open(bool)
{
    std::lock_guard lock(m_lock);
    CloseFile();
    m_fileName.clear();
    std::optional<std::string> path = FilePathFromUrl(m_url);
    if (!path) {
        m_ok = false;
        return false;
    }
    std::string& name = *path;
    do {
        m_file = OpenRegularFile(name);
        if (m_file != -1) {
            m_fileName = name;
            m_ok = true;
            return true;
        }
    } while (DropInnermostDirectory(name));
    m_ok = false;
    return false;
}

std::size_t CFileSource::Read(void* buffer, std::size_t count)
{
    auto* out = static_cast<char*>(buffer);
    const std::size_t done = TakePushBack(out, count);
    if (done == count || m_file == -1)
        return done;
    if (m_aborted) {
        lseek(m_file, 0, SEEK_END);
        return done;
    }
    if (!m_ok)
        return done;
    ssize_t n;
    do {
        n = read(m_file, out + done, count - done);
    } while (n < 0 && errno == EINTR);
    // End of file and an error both clear the ok flag, but at the end the descriptor stays open
    // until CloseFile runs.
    if (n <= 0) {
        m_ok = false;
        if (n < 0)
            CloseFile();
        return done;
    }
    AppendContent(out + done, static_cast<std::size_t>(n));
    return done + static_cast<std::size_t>(n);
}

} // namespace marvik
