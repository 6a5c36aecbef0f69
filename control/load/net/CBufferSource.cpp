/*
 * Serves a stored buffer through the source interface: Open rewinds it and sets m_ok, and Read
 * hands out pushed-back bytes before it takes more from the buffer.
 */
#include "control/load/net/CBufferSource.h"

namespace marvik {

CBufferSource::CBufferSource(
    const CUrl& url, CPageHost* owner, std::unique_ptr<CContentBuffer> content)
    : CUrlSource(url, owner)
{
    m_content = std::move(content);
}

bool CBufferSource::Open(bool)
{
    std::lock_guard lock(m_lock);
    if (m_content)
        m_content->Seek(0);
    m_ok = m_content != nullptr;
    return m_ok;
}

std::size_t CBufferSource::Read(void* buffer, std::size_t count)
{
    std::lock_guard lock(m_lock);
    const std::size_t done = TakePushBack(buffer, count);
    if (done == count || !m_ok || !m_content)
        return done;
    const std::size_t n = m_content->Read(static_cast<char*>(buffer) + done, count - done);
    // Zero means the end or a read error; m_ok then keeps later reads off the buffer.
    if (n == 0)
        m_ok = false;
    return done + n;
}

} // namespace marvik
