#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace marvik {

class CDisplayList;
class CFlowLayout;

// Lays one TABLE out for the flow layout that meets it: measures each cell's smallest and widest
// content with nested measuring passes (once; the widths stay in the cell elements until
// CDocumentStore::InvalidateTableLayout), turns them into column widths for the room the table
// has, lays each cell out at its column width to learn its height, spreads row spans and the
// table's HEIGHT over the rows, and adds one item for the whole table to the flow's line. When the
// flow finishes that line, PlaceCells puts an item for each cell and the cells' and caption's own
// items at their final places right after the table's item.
//
// Each cell's list from the height pass is kept with its width and moved into place by PlaceCells
// when the cell is placed at that width and nothing in it takes its height from the cell (a
// picture's HEIGHT in percent); otherwise the cell is laid out again. So tables nested d deep cost
// d passes of the innermost content per layout, not 2^d.
//
// Window thread only, inside the flow's pass. Element fields are read and written under the
// store's lock; the nested passes run outside it.
class CTableLayout {
public:
    // Tables nested deeper than this inside one another are not laid out as tables: their content
    // flows as text in its cell, so the stack of nested passes stays bounded.
    static constexpr int MaxDepth = 32;

    // The table is the flow's current element.
    explicit CTableLayout(CFlowLayout& flow);
    CTableLayout(const CTableLayout&) = delete;
    CTableLayout& operator=(const CTableLayout&) = delete;
    ~CTableLayout();

    // Computes the grid and adds the table's item to the flow's line, floating at a side or at
    // the cursor; the flow's current element becomes the table's last. False when the current
    // element is no table with content.
    bool Layout();
    // Inserts the cell items and the laid-out content of the cells and caption after the table's
    // item, which the flow placed at (x, y); returns how many items it inserted.
    int PlaceCells(int item, int x, int y);
    // The table's element index.
    int GetTable() const { return m_table; }
    // Whether its item floats at a side of the line; else the flow finishes the line after it.
    bool IsFloating() const { return m_floatLeft || m_floatRight; }

    // Tests compare the kept lists against laying every cell out again: off, PlaceCells always
    // lays the cells out again. On unless a test says else.
    static void SetCellListReuse(bool on);

private:
    struct Cell {
        int element = 0;
        bool caption = false;
        int first = 0; // content range
        int last = -1;
        int column = 0; // columns and rows clipped to the table's
        int row = 0;
        int columnEnd = 1;
        int rowEnd = 1;
        int widthPixels = 0;
        int widthPercent = 0;
        int verticalAlignment = 0;
        std::int64_t minWidth = -1;
        std::int64_t maxWidth = 0;
        std::int64_t contentHeight = 0;
        // The list of the height pass, the width it was laid out at, and whether anything in it
        // took its height from the cell.
        std::unique_ptr<CDisplayList> list;
        int listWidth = -1;
        bool heightFromCell = false;
    };

    bool ReadTable();
    void MeasureCells();
    void SpreadSpannedColumns();
    void ComputeColumnWidths();
    void LayOutCellHeights();
    void ComputeRowHeights();
    void ComputeRowPositions();
    void WriteTable();
    void AddTableItem();

    // A nested pass over the cell's content into list; answers the pass's content width.
    int RunPass(Cell& cell, CDisplayList& list, int width, bool noWrap, int passKind,
        bool* heightFromCell = nullptr);
    // The width of the cell's columns and the spacing between them.
    std::int64_t CellWidth(const Cell& cell) const;
    std::int64_t CellHeight(const Cell& cell) const;

    CFlowLayout& m_flow;
    int m_table = 0;
    int m_lastIndex = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_padding = 0;
    std::int64_t m_spacing = 0;
    int m_widthPixels = 0;
    int m_widthPercent = 0;
    int m_heightPixels = 0;
    int m_heightPercent = 0;
    bool m_floatLeft = false;
    bool m_floatRight = false;
    bool m_captionBelow = false;
    std::int64_t m_captionHeight = 0;
    std::int64_t m_width = 0;
    std::int64_t m_height = 0;
    std::int64_t m_targetWidth = 0;
    bool m_fixed = false;
    std::int64_t m_targetHeight = 0; // 0: none

    std::vector<Cell> m_cells; // cells and captions in element order
    std::vector<std::int64_t> m_columnMinimum;
    std::vector<std::int64_t> m_columnMaximum;
    std::vector<std::int64_t> m_columnWidth;
    std::vector<std::int64_t> m_columnX;
    std::vector<std::int64_t> m_rowHeight;
    std::vector<std::int64_t> m_rowY;
    // Running sums of the column widths and row heights: the width and height of any span at once.
    std::vector<std::int64_t> m_widthSums;
    std::vector<std::int64_t> m_heightSums;
};

} // namespace marvik
