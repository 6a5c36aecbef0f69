#include "control/document/CFrameSizeList.h"

#include "platform/base/NumberText.h"

#include <algorithm>
#include <climits>
#include <string>

namespace marvik {

namespace {

// a × b / c without overflow, truncated toward zero as integer division is; c is not 0. The
// products of a list's sums with its sizes need more than 64 bits once a page writes percentages
// in the billions.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return static_cast<std::int64_t>(static_cast<__int128>(a) * b / c);
}

} // namespace

void CFrameSizeList::Parse(std::string_view text)
{
    m_entries.clear();
    std::string squeezed;
    squeezed.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            squeezed += c;
    }
    std::string_view rest = squeezed;
    while (!rest.empty()) {
        const std::size_t comma = std::min(rest.find(','), rest.size());
        const std::string_view piece = rest.substr(0, comma);
        rest.remove_prefix(std::min(comma + 1, rest.size()));
        if (piece.empty())
            continue;
        Entry entry;
        // A negative number means nothing as a size: it is read as 0, a relative entry, so that
        // no fixed sum of 0 comes from "-5,5".
        entry.value = std::max(platform::base::readCNumber(piece), 0);
        if (piece.back() == '*' || entry.value == 0)
            entry.kind = SizeRelative;
        else if (piece.back() == '%')
            entry.kind = SizePercent;
        m_entries.push_back(entry);
    }
}

std::vector<int> CFrameSizeList::ComputeSizes(int total) const
{
    const std::int64_t extent = std::max(total, 0);
    if (m_entries.empty())
        return { static_cast<int>(extent) };

    // Each fixed size is at most INT_MAX (a percentage of the extent can ask for more, but no
    // entry can be larger than an int), so the sums of a list that fits in memory fit 64 bits.
    std::vector<std::int64_t> sizes(m_entries.size());
    std::int64_t fixedSum = 0;
    std::int64_t weightSum = 0;
    bool relative = false;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (entry.kind == SizeRelative) {
            sizes[i] = std::max(entry.value, 1);
            weightSum += sizes[i];
            relative = true;
            continue;
        }
        sizes[i] = entry.kind == SizePercent
            ? std::min<std::int64_t>(std::int64_t { entry.value } * extent / 100, INT_MAX)
            : entry.value;
        fixedSum += sizes[i];
    }

    const std::int64_t rest = extent - fixedSum;
    std::vector<int> result(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const bool isRelative = m_entries[i].kind == SizeRelative;
        std::int64_t size = 0;
        if (rest > 0 && relative) {
            // Relative entries share the rest; a few pixels may stay uncovered.
            size = isRelative ? MulDiv(rest, sizes[i], weightSum) : sizes[i];
        } else if (fixedSum > 0) {
            // The fixed entries scaled to fill the extent, growing or shrinking.
            size = isRelative ? 0 : sizes[i] + MulDiv(rest, sizes[i], fixedSum);
        } else if (!relative) {
            // Fixed entries that all came to 0 (percentages of a small extent): an even split,
            // the first entries a pixel more.
            const auto count = static_cast<std::int64_t>(m_entries.size());
            size = extent / count + (static_cast<std::int64_t>(i) < extent % count ? 1 : 0);
        }
        // Otherwise the extent is 0: every entry 0.
        result[i] = static_cast<int>(size);
    }
    return result;
}

} // namespace marvik
