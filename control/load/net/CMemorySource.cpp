/*
 * Serves a text held in memory through the same Read path as other sources: bytes put back go out
 * first, then the next stretch of the text, which is copied into the content as it is delivered.
 */
#include "control/load/net/CMemorySource.h"

#include <algorithm>
#include <cstring>

namespace marvik {

CMemorySource::CMemorySource(const CUrl& url, CPageHost* owner, std::string text)
    : CUrlSource(url, owner)
    , m_text(std::move(text))
{
}

bool CMemorySource::Open(bool)
{
    m_position = 0;
    m_ok = true;
    return true;
}

std::size_t CMemorySource::Read(void* buffer, std::size_t count)
{
    auto* out = static_cast<char*>(buffer);
    std::size_t done = TakePushBack(out, count);
    if (done == count || !m_ok)
        return done;
    // The early return leaves count above done, so n is 0 only when the text is used up. A shorter
    // last stretch leaves the source ok; the read after it clears the flag.
    const std::size_t n = std::min(count - done, m_text.size() - m_position);
    if (n == 0) {
        m_ok = false;
        return done;
    }
    std::memcpy(out + done, m_text.data() + m_position, n);
    m_position += n;
    AppendContent(out + done, n);
    return done + n;
}

std::size_t CMemorySource::ReadableNow() const
{
    const std::size_t left = m_position < m_text.size() ? m_text.size() - m_position : 0;
    return CUrlSource::ReadableNow() + (m_ok ? left : 0);
}

std::unique_ptr<CContentBuffer> CMemorySource::Detach()
{
    std::lock_guard lock(m_lock);
    if (!m_content)
        return nullptr;
    // The partial copy is dropped because the whole text replaces it. The null content then makes
    // a second Detach return null.
    m_content.reset();
    std::string text = std::move(m_text);
    m_text.clear();
    m_position = 0;
    return std::make_unique<CContentBuffer>(std::move(text));
}

} // namespace marvik
