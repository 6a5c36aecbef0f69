// The grid's placement from a start column other than the first: cells placed a second time, or
// given a start column, skip to the end of the covered run that holds their start point.
#include "control/document/CTableGrid.h"
#include "control/document/CTableCellElement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

using namespace marvik;

namespace {

// One call of Place with its expected answer. The column is the one asked for, while placedAt is
// the one the grid must return, and the two differ when the asked column is already covered in
// that row.
struct Placement {
    std::int64_t row;
    std::int64_t column;
    std::int64_t columnSpan;
    std::int64_t rowSpan;
    std::int64_t placedAt;
};

struct GridCase {
    const char* name;
    std::vector<Placement> placements;
};

} // namespace

TEST(CTableGrid, AStartPointInsideACoveredRunMovesToItsEnd)
{
    // In the first case the cell at row 0, column 2 spans two columns and two rows, so columns 2
    // and 3 are covered in row 1 as well, and asking there for column 3 gives 4. In the absorbing
    // case the runs 2-3 and 5 exist when columns 0-1 are placed. The first run then covers 0-3,
    // the next cell lands on 4 and closes the gap to 5, and the last one lands on 6.
    const GridCase cases[] = {
        { "a point inside a run after a gap moves to the run's end",
            { { 0, 2, 2, 2, 2 }, { 1, 3, 1, 1, 4 } } },
        { "a point in the gap before a run keeps its column",
            { { 0, 3, 2, 2, 3 }, { 1, 1, 1, 1, 1 } } },
        { "a point at a run's end is free", { { 0, 2, 2, 1, 2 }, { 0, 4, 1, 1, 4 } } },
        { "runs that come to touch merge: a point in the first moves past both",
            { { 0, 1, 1, 1, 1 }, { 0, 3, 1, 1, 3 }, { 0, 2, 1, 1, 2 }, { 0, 1, 1, 1, 4 } } },
        { "a run from the first column absorbs the runs it reaches",
            { { 0, 2, 2, 1, 2 }, { 0, 5, 1, 1, 5 }, { 0, 0, 2, 1, 0 }, { 0, 0, 1, 1, 4 },
                { 0, 4, 1, 1, 6 } } },
        { "a run between two runs, touching neither, stays apart",
            { { 0, 1, 1, 1, 1 }, { 0, 7, 1, 1, 7 }, { 0, 4, 1, 1, 4 }, { 0, 1, 1, 1, 2 },
                { 0, 4, 1, 1, 5 }, { 0, 6, 1, 1, 6 }, { 0, 6, 1, 1, 8 } } },
    };
    for (const GridCase& c : cases) {
        CTableGrid grid;
        // A deque grows at its end without moving its elements, so the references handed to the
        // grid stay valid for the whole case.
        std::deque<CTableCellElement> cells;
        for (const Placement& p : c.placements) {
            CTableCellElement& cell = cells.emplace_back(ElementArgs {}, 0);
            EXPECT_EQ(grid.Place(cell, p.row, p.column, p.columnSpan, p.rowSpan), p.placedAt)
                << c.name << ", placement " << cells.size();
        }
        EXPECT_EQ(grid.Cells().size(), cells.size()) << c.name;
    }
}
