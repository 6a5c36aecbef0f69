/*
 * Both searches pass over the text once without stepping back: k counts the pattern bytes matched
 * so far, and on a mismatch a border table, built once in the constructor, says how many of them
 * still count. The backward search runs the same way over the reversed pattern.
 */
#include "control/render/CTextSearcher.h"

#include <cstring>

namespace marvik {

// Members initialise in declaration order, so both strings must stay declared before the tables
// computed from them.
CTextSearcher::CTextSearcher(std::string_view pattern)
    : m_pattern(pattern)
    , m_reversed(pattern.rbegin(), pattern.rend())
    , m_borders(Borders(m_pattern))
    , m_reversedBorders(Borders(m_reversed))
{
}

// borders[i]: the length of the longest proper prefix of pattern[0..i] that is also its suffix.
std::vector<int> CTextSearcher::Borders(std::string_view pattern)
{
    std::vector<int> borders(pattern.size(), 0);
    int k = 0;
    for (std::size_t i = 1; i < pattern.size(); ++i) {
        while (k > 0 && pattern[i] != pattern[k])
            k = borders[k - 1];
        if (pattern[i] == pattern[k])
            ++k;
        borders[i] = k;
    }
    return borders;
}

std::size_t CTextSearcher::FindFirst(std::string_view text) const
{
    const int m = static_cast<int>(m_pattern.size());
    if (m == 0)
        return npos;
    const char* data = text.data();
    const std::size_t n = text.size();
    int k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (k == 0) {
            const void* next = std::memchr(data + i, m_pattern[0], n - i);
            if (!next)
                return npos;
            i = static_cast<std::size_t>(static_cast<const char*>(next) - data);
        }
        // Pattern "aab" in "aaab": at i = 2, k falls from 2 to 1, then 'a' matches again; i = 3
        // completes the match, returning 3 + 1 - 3 = 1.
        while (k > 0 && data[i] != m_pattern[k])
            k = m_borders[k - 1];
        if (data[i] == m_pattern[k])
            ++k;
        if (k == m)
            return i + 1 - m;
    }
    return npos;
}

std::size_t CTextSearcher::FindLast(std::string_view text) const
{
    const int m = static_cast<int>(m_reversed.size());
    if (m == 0)
        return npos;
    const char* data = text.data();
    int k = 0;
    for (std::size_t i = text.size(); i-- > 0;) {
        if (k == 0) {
            const void* next = memrchr(data, m_reversed[0], i + 1);
            if (!next)
                return npos;
            i = static_cast<std::size_t>(static_cast<const char*>(next) - data);
        }
        while (k > 0 && data[i] != m_reversed[k])
            k = m_reversedBorders[k - 1];
        if (data[i] == m_reversed[k])
            ++k;
        // Scanning downwards, i is already the match's first byte, so no length is subtracted.
        if (k == m)
            return i;
    }
    return npos;
}

} // namespace marvik
