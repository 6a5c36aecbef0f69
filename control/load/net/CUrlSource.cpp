/*
 * Keeps the bytes that pass between a derived source's Read and its reader. New bytes enter the
 * content either as they are delivered, through AppendContent, or before that, through ReceiveRoom
 * and then Received. Bytes still owed to the reader sit in the push-back vector or in the
 * content's tail, and TakePushBack hands them out in that order. The lock is re-entrant because
 * methods that hold it call others that take it. The free functions at the end drive Read until it
 * delivers nothing.
 */
#include "control/load/net/CUrlSource.h"

#include "control/load/net/WriteAll.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace marvik {
namespace {

constexpr std::size_t MaxPeek = 256;
constexpr std::size_t CopyBlock = 512;

bool IsBlank(std::uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::uint8_t FoldCase(std::uint8_t c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c - 'A' + 'a') : c;
}

} // namespace

CUrlSource::CUrlSource(const CUrl& url, CPageHost* owner)
    : m_url(url)
    , m_owner(owner)
    , m_content(std::make_unique<CContentBuffer>())
{
}

CUrlSource::~CUrlSource() = default;

// Takes no lock, so it never waits for a worker that is busy with the content.
void CUrlSource::Abort()
{
    m_aborted = true;
    m_ok = false;
}

std::unique_ptr<CContentBuffer> CUrlSource::Detach()
{
    std::lock_guard lock(m_lock);
    if (m_content) {
        m_content->Seek(0);
        m_content->ReleaseRoom();
    }
    // The count describes the tail of the content that is leaving. Left above zero, it would send
    // TakePushBack to a null buffer.
    m_receivedAhead = 0;
    return std::move(m_content);
}

void CUrlSource::AddRef()
{
    m_refCount.fetch_add(1, std::memory_order_relaxed);
}

void CUrlSource::Release()
{
    // fetch_sub returns the earlier count, so 1 means this was the last holder. The
    // acquire-release order makes the other holders' writes visible before the delete.
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

std::size_t CUrlSource::ReadableNow() const
{
    std::lock_guard lock(m_lock);
    return m_pushBack.size() + m_receivedAhead;
}

void CUrlSource::PushBack(const void* bytes, std::size_t n)
{
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    std::lock_guard lock(m_lock);
    // Stored in reverse, so the next byte to deliver is at the vector's end and taking bytes moves
    // none of the rest. With "cd" held, putting back "ab" gives d, c, b, a, which is delivered as
    // "abcd".
    m_pushBack.insert(
        m_pushBack.end(), std::make_reverse_iterator(first + n), std::make_reverse_iterator(first));
}

std::size_t CUrlSource::TakePushBack(void* buffer, std::size_t count)
{
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::lock_guard lock(m_lock);
    const std::size_t n = std::min(count, m_pushBack.size());
    std::reverse_copy(m_pushBack.end() - static_cast<std::ptrdiff_t>(n), m_pushBack.end(), out);
    m_pushBack.resize(m_pushBack.size() - n);
    if (n == count || m_receivedAhead == 0)
        return n;
    // The bytes received ahead are the content's last ones: with a length of 100 and 30 ahead, the
    // read starts at offset 70. They are in the content already, so delivering them only lowers
    // the count.
    const std::size_t ahead = m_content->ReadAt(
        m_content->GetLength() - m_receivedAhead, out + n, std::min(count - n, m_receivedAhead));
    if (ahead == 0) {
        // The spill file could not be read back: the held bytes are lost.
        m_receivedAhead = 0;
        m_broken = true;
        m_ok = false;
        return n;
    }
    m_receivedAhead -= ahead;
    return n + ahead;
}

std::span<char> CUrlSource::ReceiveRoom(std::size_t n)
{
    std::lock_guard lock(m_lock);
    if (!m_content)
        return {};
    return m_content->Room(n);
}

void CUrlSource::Received(std::size_t n)
{
    if (n == 0)
        return;
    std::lock_guard lock(m_lock);
    if (!m_content)
        return;
    const std::uint64_t before = m_content->GetLength();
    const bool written = m_content->Commit(n);
    // Counts what the content really grew by rather than n, so the tail stays within the content
    // when the commit fails.
    m_receivedAhead += static_cast<std::size_t>(m_content->GetLength() - before);
    if (written)
        return;
    m_broken = true;
    m_ok = false;
}

bool CUrlSource::PeekMatch(std::string_view text, std::size_t n)
{
    std::uint8_t looked[MaxPeek] = {};
    const std::size_t wanted = std::min(n, MaxPeek);
    std::size_t got = 0;
    while (got < wanted) {
        const std::size_t more = Read(looked + got, wanted - got);
        if (more == 0)
            break;
        got += more;
    }
    // Done before the comparison, so that each way out leaves the reader's position unchanged.
    PushBack(looked, got);

    std::size_t at = 0;
    while (at < got && IsBlank(looked[at]))
        ++at;
    // Skipped blanks use up the n bytes too: with n at 10 and six blanks, only four bytes are left
    // to match.
    if (got - at < text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (FoldCase(looked[at + i]) != FoldCase(static_cast<std::uint8_t>(text[i])))
            return false;
    }
    return true;
}

void CUrlSource::AppendContent(const void* bytes, std::size_t n)
{
    if (n == 0)
        return;
    std::lock_guard lock(m_lock);
    if (!m_content)
        return;
    m_content->Reserve(n);
    if (m_content->Append(bytes, n))
        return;
    m_broken = true;
    m_ok = false;
}

void CUrlSource::RestartContent()
{
    std::lock_guard lock(m_lock);
    if (!m_content)
        return;
    // The held bytes are copied out before the truncation, which would destroy those received
    // ahead. The second resize cuts the string to what TakePushBack really gave.
    std::string held(m_pushBack.size() + m_receivedAhead, '\0');
    held.resize(TakePushBack(held.data(), held.size()));
    if (!m_content->Truncate()) {
        PushBack(held.data(), held.size());
        m_broken = true;
        m_ok = false;
        return;
    }
    AppendContent(held.data(), held.size());
    // Bytes that were put back now count as received ahead as well: 20 put back and 100 ahead
    // become 120 ahead with an empty vector. The minimum keeps the count within the content if the
    // append failed.
    m_receivedAhead
        = static_cast<std::size_t>(std::min<std::uint64_t>(held.size(), m_content->GetLength()));
}

CUrlSource::ContentLock::ContentLock(CUrlSource& source)
    : m_source(&source)
{
    m_source->m_lock.lock();
    m_content = m_source->m_content.get();
    if (m_content)
        m_savedPosition = m_content->GetPosition();
}

// Takes over the held lock without locking again; the null source left behind keeps the other
// guard's destructor from unlocking it.
CUrlSource::ContentLock::ContentLock(ContentLock&& other) noexcept
    : m_source(std::exchange(other.m_source, nullptr))
    , m_content(std::exchange(other.m_content, nullptr))
    , m_savedPosition(other.m_savedPosition)
{
}

CUrlSource::ContentLock::~ContentLock()
{
    if (!m_source)
        return;
    // A detach by the lock's own thread meanwhile has taken the buffer away.
    if (m_content && m_content == m_source->m_content.get())
        m_content->Seek(m_savedPosition);
    m_source->m_lock.unlock();
}

CUrlSource::ContentLock CUrlSource::LockContent()
{
    return ContentLock(*this);
}

std::uint64_t CUrlSource::GetBytesReceived() const
{
    std::lock_guard lock(m_lock);
    if (!m_content)
        return 0;
    const std::uint64_t length = m_content->GetLength();
    const std::uint64_t held = m_pushBack.size() + m_receivedAhead;
    // With 500 bytes in the content, 20 put back and 80 ahead, the reader has taken 400. The test
    // keeps the unsigned subtraction from wrapping when more is held than the content has.
    return length > held ? length - held : 0;
}

int SaveSourceToFile(const std::string& path, CUrlSource& source)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd == -1)
        return -1;
    bool written = CopySourceTo(fd, source);
    // The descriptor is closed after a failed copy too, and a failing close counts as a failed
    // save because a write error may only show up there.
    if (close(fd) != 0)
        written = false;
    return written ? 0 : -1;
}

bool CopySourceTo(int fd, CUrlSource& source)
{
    char block[CopyBlock];
    for (;;) {
        const std::size_t n = source.Read(block, sizeof block);
        // An empty read ends the copy as a success whatever its cause, so the result speaks for
        // the writes and not for the source.
        if (n == 0)
            return true;
        if (!WriteAll(fd, std::string_view(block, n)))
            return false;
    }
}

std::size_t ReadUpTo(platform::base::IByteReader& source, void* bytes, std::size_t count)
{
    auto* out = static_cast<std::uint8_t*>(bytes);
    std::size_t got = 0;
    while (got < count) {
        // A read may deliver less than asked before the end, hence the loop; only an empty read
        // stops it early.
        const std::size_t n = source.Read(out + got, count - got);
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

void DrainSource(CUrlSource& source)
{
    char block[CopyBlock];
    // The flag is tested before each read, so a source that is no longer ok is left alone even if
    // it still holds bytes.
    while (source.IsOk()) {
        if (source.Read(block, sizeof block) == 0)
            break;
    }
}

} // namespace marvik
