// Building tables: the document builder (cells placed in the grid, spans clamped and cut) against
// Qt's QTextTable building the same grids, side by side. Two shapes: tables of 10^3 to 10^5 cells
// with mixed spans, and tables nested 10 to 1000 deep, one cell each.
#include "control/document/CDocumentBuilder.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CTableCellElement.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace marvik;

namespace {

constexpr int CellsPerRow = 100;

struct Span {
    int columns;
    int rows;
};

// Every fifth cell spans two columns; the first cell of every fourth row spans two rows, so the
// next row starts one column further right. No span crosses another.
std::vector<std::vector<Span>> gridOf(int cells)
{
    // Whole rows only: 1,000 cells give 10 rows, and a remainder below 100 would be dropped.
    const int rows = cells / CellsPerRow;
    std::vector<std::vector<Span>> grid(rows);
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < CellsPerRow; ++k) {
            // The last row never starts a tall cell, as there is no row below for it to reach
            // into. With 10 rows, rows 0, 4 and 8 have one.
            const bool tall = k == 0 && r % 4 == 0 && r + 1 < rows;
            grid[r].push_back({ k % 5 == 4 ? 2 : 1, tall ? 2 : 1 });
        }
    }
    return grid;
}

void buildTable(CDocumentStore& store, const std::vector<std::vector<Span>>& grid)
{
    CDocumentBuilder builder(store);
    builder.OpenTable(AlignUnchanged);
    for (const auto& row : grid) {
        builder.StartRow();
        for (const Span& span : row) {
            CTableCellElement* cell = builder.OpenCell(KindTableCell, AlignUnchanged);
            // At this point right and bottom carry the spans, not positions. Once the table is
            // built, mergesOf reads the same rectangle as the cell's edges in the grid.
            cell->cellRect.right = span.columns;
            cell->cellRect.bottom = span.rows;
            builder.OpenAutoCell(KindTableCell);
        }
    }
    builder.EndTable();
}

// Where the builder put each spanning cell, for Qt's merges, and the grid's width.
struct Merge {
    int row, column, rows, columns;
};

// Builds the table once with our builder and reads the positions back, so that Qt's table gets the
// same grid without a second placing algorithm here. The width is returned through columns.
std::vector<Merge> mergesOf(const std::vector<std::vector<Span>>& grid, int& columns)
{
    CDocumentStore store;
    buildTable(store, grid);
    std::vector<Merge> merges;
    columns = 0;
    for (int i = 0; i < store.GetCount(); ++i) {
        // The store holds other elements besides cells; these are passed over.
        const auto* cell = dynamic_cast<const CTableCellElement*>(store.GetAt(i));
        if (!cell)
            continue;
        const auto& r = cell->cellRect;
        // The right edge is exclusive, so the largest one is the number of columns. A row of 100
        // cells with 20 double ones fills 120 columns, and a row pushed right by a tall cell ends
        // at 121.
        columns = std::max(columns, r.right);
        if (r.width() > 1 || r.height() > 1)
            merges.push_back({ r.top, r.left, r.height(), r.width() });
    }
    return merges;
}

// Creates the application on first use and keeps it for the rest of the process. The arguments are
// static because Qt keeps referring to them, and the platform is set first because the constructor
// reads it.
void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "document_builder_bench";
    static char* argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
}

void builderTable(benchmark::State& state)
{
    const auto grid = gridOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new store for each pass, so its creation and destruction are part of the time, as the
        // document's are in qtTable.
        CDocumentStore store;
        buildTable(store, grid);
        benchmark::DoNotOptimize(store.GetCount());
    }
    state.SetComplexityN(state.range(0));
}

void qtTable(benchmark::State& state)
{
    ensureGuiApplication();
    const auto grid = gridOf(static_cast<int>(state.range(0)));
    int columns = 0;
    // Worked out before the loop, so our builder's work is not charged to Qt.
    const std::vector<Merge> merges = mergesOf(grid, columns);
    for (auto _ : state) {
        QTextDocument document;
        QTextCursor cursor(&document);
        // Qt starts from a full grid of single cells and then merges: 10 rows of 121 columns for
        // 1,000 cells, followed by 203 merges.
        QTextTable* table = cursor.insertTable(static_cast<int>(grid.size()), columns);
        for (const Merge& m : merges)
            table->mergeCells(m.row, m.column, m.rows, m.columns);
        benchmark::DoNotOptimize(table->rows());
    }
    state.SetComplexityN(state.range(0));
}

void builderNested(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CDocumentStore store;
        CDocumentBuilder builder(store);
        for (int d = 0; d < depth; ++d) {
            builder.OpenTable(AlignUnchanged);
            builder.OpenAutoCell(KindTableCell);
        }
        // One end for each table opened, the innermost first.
        for (int d = 0; d < depth; ++d)
            builder.EndTable();
        benchmark::DoNotOptimize(store.GetCount());
    }
    state.SetComplexityN(depth);
}

void qtNested(benchmark::State& state)
{
    ensureGuiApplication();
    const int depth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QTextDocument document;
        QTextCursor cursor(&document);
        // The cursor moves into the new table's only cell, so the next table is inserted inside
        // it.
        for (int d = 0; d < depth; ++d)
            cursor = cursor.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition();
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.SetComplexityN(depth);
}

} // namespace

// Runs at 1,000, 10,000 and 100,000 cells; the Qt benchmark takes the same sizes so that the two
// reports compare line by line.
BENCHMARK(builderTable)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(qtTable)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(builderNested)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(qtNested)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
