/*
 * Finds a free column for each cell of a table and records the columns it covers in every row it
 * spans. Place grows the rows, asks firstFree about the cell's top row, then has mark cover the
 * interval in each spanned row.
 */
#include "control/document/CTableGrid.h"

#include <algorithm>
#include <iterator>

namespace marvik {

CTableGrid::CTableGrid()
{
    // Room for a common small table at once, where growing step by step would allocate each time.
    rows.reserve(8);
    cells.reserve(32);
}

void CTableGrid::Clear()
{
    rows.clear();
    cells.clear();
}

std::int64_t CTableGrid::firstFree(const Row& covered, std::int64_t from)
{
    if (from < covered.prefixEnd)
        return covered.prefixEnd;
    // Only the interval just before this one can hold the point. With 5 to 8 covered, 6 moves to
    // 8, while 8 is free already.
    const auto next = covered.beyond.upper_bound(from);
    if (next == covered.beyond.begin())
        return from;
    const auto holding = std::prev(next);
    // Touching intervals are merged, so the end of the one holding the point is free.
    return holding->second > from ? holding->second : from;
}

void CTableGrid::mark(Row& covered, std::int64_t begin, std::int64_t end)
{
    auto& beyond = covered.beyond;
    // The prefix grows and swallows what it now reaches: with prefix end 2 and an interval 3 to 5,
    // marking 2 to 3 moves the prefix end to 5.
    if (begin <= covered.prefixEnd) {
        end = std::max(end, covered.prefixEnd);
        auto absorbed = beyond.begin();
        for (; absorbed != beyond.end() && absorbed->first <= end; ++absorbed)
            end = std::max(end, absorbed->second);
        beyond.erase(beyond.begin(), absorbed);
        covered.prefixEnd = end;
        return;
    }
    auto it = beyond.upper_bound(begin);
    if (it != beyond.begin()) {
        const auto before = std::prev(it);
        // Equality counts, so 3 to 5 and a new 5 to 6 become 3 to 6.
        if (before->second >= begin) {
            begin = before->first;
            end = std::max(end, before->second);
            it = beyond.erase(before);
        }
    }
    while (it != beyond.end() && it->first <= end) {
        end = std::max(end, it->second);
        it = beyond.erase(it);
    }
    beyond.emplace_hint(it, begin, end);
}

std::int64_t CTableGrid::Place(CTableCellElement& cell, std::int64_t row, std::int64_t column,
    std::int64_t columnSpan, std::int64_t rowSpan)
{
    // The row span must be at least 1, or the cell's own row might not exist below.
    const std::size_t rowEnd = static_cast<std::size_t>(row + rowSpan);
    if (rows.size() < rowEnd)
        rows.resize(rowEnd);
    // Only the top row is searched; where a lower row is already covered, mark merges the overlap.
    column = firstFree(rows[row], column);
    for (std::size_t r = row; r < rowEnd; ++r)
        mark(rows[r], column, column + columnSpan);
    cells.push_back(&cell);
    return column;
}

} // namespace marvik
