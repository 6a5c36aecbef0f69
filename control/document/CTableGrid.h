#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace marvik {

class CTableCellElement;

// Where the cells of a table being built lie: for each row, the column intervals that placed cells
// cover (row spans included), and the cells in the order they were placed. Columns and rows are
// 64-bit here, so sums of spans cannot overflow.
class CTableGrid {
public:
    // Places a cell whose top-left point is (column, row) or, when a placed cell covers that point,
    // the first point to its right that none covers; marks the rows it spans. Returns its column.
    std::int64_t Place(CTableCellElement& cell, std::int64_t row, std::int64_t column,
        std::int64_t columnSpan, std::int64_t rowSpan);
    const std::vector<CTableCellElement*>& Cells() const { return cells; }

private:
    // Start to end (exclusive) of disjoint intervals that never touch: touching ones are merged.
    using Intervals = std::map<std::int64_t, std::int64_t>;

    static std::int64_t firstFree(const Intervals& covered, std::int64_t from);
    static void mark(Intervals& covered, std::int64_t begin, std::int64_t end);

    std::vector<Intervals> rows;
    std::vector<CTableCellElement*> cells;
};

} // namespace marvik
