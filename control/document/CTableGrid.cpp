#include "control/document/CTableGrid.h"

#include <algorithm>
#include <iterator>

namespace marvik {

namespace {

// For upper_bound: the first interval that begins after the column.
constexpr auto beginsAfter
    = [](std::int64_t column, const auto& interval) { return column < interval.begin; };

} // namespace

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
    const auto next
        = std::upper_bound(covered.beyond.begin(), covered.beyond.end(), from, beginsAfter);
    if (next == covered.beyond.begin())
        return from;
    const auto holding = std::prev(next);
    // Touching intervals are merged, so the end of the one holding the point is free.
    return holding->end > from ? holding->end : from;
}

void CTableGrid::mark(Row& covered, std::int64_t begin, std::int64_t end)
{
    std::vector<Interval>& beyond = covered.beyond;
    if (begin <= covered.prefixEnd) {
        end = std::max(end, covered.prefixEnd);
        auto absorbed = beyond.begin();
        for (; absorbed != beyond.end() && absorbed->begin <= end; ++absorbed)
            end = std::max(end, absorbed->end);
        beyond.erase(beyond.begin(), absorbed);
        covered.prefixEnd = end;
        return;
    }
    auto first = std::upper_bound(beyond.begin(), beyond.end(), begin, beginsAfter);
    if (first != beyond.begin() && std::prev(first)->end >= begin) {
        --first;
        begin = first->begin;
        end = std::max(end, first->end);
    }
    auto last = first;
    for (; last != beyond.end() && last->begin <= end; ++last)
        end = std::max(end, last->end);
    if (first == last) {
        beyond.insert(first, Interval { begin, end });
        return;
    }
    *first = Interval { begin, end };
    beyond.erase(std::next(first), last);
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
