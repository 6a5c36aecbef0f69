/*
 * Records visited URLs in a vector and moves two indices over it: the current entry and the one
 * current before the last visit. Both visiting methods first make room, then note the old current
 * index, and only then change the list or the current index. Moving back and forth leaves the
 * noted index alone. Lookups by index are range-checked, so probing a neighbour past either end
 * finds nothing.
 */
#include "control/load/page/CHistoryList.h"

#include "control/load/page/CHistoryOwner.h"

#include <algorithm>

namespace marvik {

CHistoryList::CHistoryList(const CHistoryOwner& owner)
    : m_owner(owner)
{
}

void CHistoryList::RemoveAll()
{
    m_entries.clear();
    m_current = -1;
    m_previous = -1;
}

// Runs before m_previous is taken from m_current, so the visiting methods note an index already
// shifted. At 128 entries the one at index 1 goes; a current index of 5 becomes 4 and still names
// the same page.
void CHistoryList::ApplyLimit()
{
    if (GetCount() < MaxEntries)
        return;
    m_entries.erase(m_entries.begin() + 1);
    if (m_current > 0)
        --m_current;
}

bool CHistoryList::HasUrlAt(int index, const std::string& url) const
{
    const Entry* entry = GetEntry(index);
    return entry && entry->url == url;
}

void CHistoryList::ReplaceForward(const std::string& url)
{
    // With five entries and index 2 current, this moves to 3, drops the entries at 3 and 4 and
    // puts the new one at 3. On an empty list -1 becomes 0 and nothing is dropped.
    ++m_current;
    m_entries.erase(m_entries.begin() + m_current, m_entries.end());
    m_previous = std::min(m_previous, m_current);
    m_entries.push_back({ url, {}, {} });
}

void CHistoryList::Visit(const std::string& url)
{
    ApplyLimit();
    m_previous = m_current;
    if (m_entries.empty()) {
        m_entries.push_back({ url, {}, {} });
        m_current = 0;
        m_previous = 0;
        return;
    }
    if (HasUrlAt(m_current, url))
        return;
    // The next entry is tried before the previous one, so with the same URL on both sides the
    // visit counts as a step forth.
    if (HasUrlAt(m_current + 1, url)) {
        ++m_current;
        return;
    }
    if (HasUrlAt(m_current - 1, url)) {
        --m_current;
        return;
    }
    if (!m_owner.KeepForwardHistory()) {
        ReplaceForward(url);
        return;
    }
    // Keeping the forward entries, a new page goes to the end, unless it is the last one already.
    if (m_entries.back().url != url)
        m_entries.push_back({ url, {}, {} });
    m_current = GetCount() - 1;
}

void CHistoryList::AppendVisit(const std::string& url, const std::string& title)
{
    ApplyLimit();
    m_previous = m_current;
    if (!m_owner.KeepForwardHistory()) {
        ReplaceForward(url);
        return;
    }
    m_entries.push_back({ url, title, {} });
    m_current = GetCount() - 1;
}

void CHistoryList::SetTitle(const std::string& url, const std::string& title)
{
    if (title.empty())
        return;
    for (Entry& entry : m_entries) {
        if (entry.url == url)
            entry.title = title;
    }
}

bool CHistoryList::RemoveUrl(const std::string& url)
{
    enum Try { Current, Next, Previous, Last };
    // The order decides which duplicate goes. Last matches only when it lies beyond the next
    // entry, so removing it leaves m_current right.
    const int tries[] = { m_current, m_current + 1, m_current - 1, GetCount() - 1 };
    for (int which = Current; which <= Last; ++which) {
        if (!HasUrlAt(tries[which], url))
            continue;
        // Entries behind the removed one move down: with index 3 current, removing index 2 leaves
        // the same page at 2, while removing 3 itself makes the one before it current.
        m_entries.erase(m_entries.begin() + tries[which]);
        if (which == Current || which == Previous)
            --m_current;
        // Removing the first entry while it is current makes the next one current: an index of
        // -1 would say the list is empty, and the next visit would drop every entry.
        if (m_current < 0 && !m_entries.empty())
            m_current = 0;
        if (which != Last && m_current < m_previous)
            --m_previous;
        m_previous = std::min(m_previous, GetCount() - 1);
        return true;
    }
    return false;
}

std::string CHistoryList::Move(int delta)
{
    // The sum is formed in a wider type so that a large delta cannot overflow int.
    const long long target = static_cast<long long>(m_current) + delta;
    if (target >= 0 && target < GetCount())
        m_current = static_cast<int>(target);
    const Entry* entry = GetEntry(m_current);
    return entry ? entry->url : std::string();
}

CHistoryList::Entry* CHistoryList::GetEntry(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_entries[static_cast<std::size_t>(index)];
}

const CHistoryList::Entry* CHistoryList::GetEntry(int index) const
{
    return const_cast<CHistoryList*>(this)->GetEntry(index);
}

std::string CHistoryList::GetFrameUrl(int entry, int frame) const
{
    const Entry* found = GetEntry(entry);
    if (!found)
        return {};
    for (const FrameRecord& record : found->frames) {
        if (record.frame == frame)
            return record.url;
    }
    return {};
}

std::vector<std::string> CHistoryList::GetUrls() const
{
    std::vector<std::string> urls;
    urls.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        urls.push_back(entry.url);
    return urls;
}

std::vector<std::string> CHistoryList::GetTitles() const
{
    std::vector<std::string> titles;
    titles.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        titles.push_back(entry.title.empty() ? entry.url : entry.title);
    return titles;
}

} // namespace marvik
