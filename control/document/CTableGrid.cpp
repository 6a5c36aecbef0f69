#include "control/document/CTableGrid.h"

#include <algorithm>
#include <iterator>

namespace marvik {

std::int64_t CTableGrid::firstFree(const Intervals& covered, std::int64_t from)
{
    auto next = covered.upper_bound(from);
    if (next == covered.begin())
        return from;
    const auto holding = std::prev(next);
    // Touching intervals are merged, so the end of the one holding the point is free.
    return holding->second > from ? holding->second : from;
}

void CTableGrid::mark(Intervals& covered, std::int64_t begin, std::int64_t end)
{
    auto it = covered.upper_bound(begin);
    if (it != covered.begin()) {
        const auto before = std::prev(it);
        if (before->second >= begin) {
            begin = before->first;
            end = std::max(end, before->second);
            it = covered.erase(before);
        }
    }
    while (it != covered.end() && it->first <= end) {
        end = std::max(end, it->second);
        it = covered.erase(it);
    }
    covered.emplace_hint(it, begin, end);
}

std::int64_t CTableGrid::Place(CTableCellElement& cell, std::int64_t row, std::int64_t column,
    std::int64_t columnSpan, std::int64_t rowSpan)
{
    const std::size_t rowEnd = static_cast<std::size_t>(row + rowSpan);
    if (rows.size() < rowEnd)
        rows.resize(rowEnd);
    column = firstFree(rows[row], column);
    for (std::size_t r = row; r < rowEnd; ++r)
        mark(rows[r], column, column + columnSpan);
    cells.push_back(&cell);
    return column;
}

} // namespace marvik
