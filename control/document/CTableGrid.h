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
    CTableGrid();

    // Places a cell whose top-left point is (column, row) or, when a placed cell covers that point,
    // the first point to its right that none covers; marks the rows it spans. Returns its column.
    std::int64_t Place(CTableCellElement& cell, std::int64_t row, std::int64_t column,
        std::int64_t columnSpan, std::int64_t rowSpan);
    const std::vector<CTableCellElement*>& Cells() const { return cells; }
    // Empties the grid for another table; the room it has stays.
    void Clear();

private:
    // Cells mostly fill a row from its first column on: that run is kept apart as the covered
    // prefix, so placing them touches no map. The intervals beyond it, start to end (exclusive),
    // are disjoint, never touch each other and all begin after the prefix's end: touching ones are
    // merged. A map keeps a row of many scattered intervals (rows spanned from above) to
    // logarithmic steps.
    struct Row {
        std::int64_t prefixEnd = 0;
        std::map<std::int64_t, std::int64_t> beyond;
    };

    static std::int64_t firstFree(const Row& covered, std::int64_t from);
    static void mark(Row& covered, std::int64_t begin, std::int64_t end);

    std::vector<Row> rows;
    std::vector<CTableCellElement*> cells;
};

} // namespace marvik
