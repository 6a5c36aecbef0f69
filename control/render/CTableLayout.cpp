#include "control/render/CTableLayout.h"

#include "control/document/CDocumentStore.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFlowLayout.h"
#include "control/render/ILayoutHost.h"
#include "control/render/LayoutNumbers.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>

namespace marvik {

using platform::base::Rect;

namespace {

std::atomic<bool> g_reuseCellLists { true };

// Column and row sizes stay within the position range, so that a product of two of them fits in
// 64 bits.
std::int64_t Bounded(std::int64_t value)
{
    return std::clamp<std::int64_t>(value, 0, MaxPosition);
}

void Store(std::vector<std::int32_t>& to, const std::vector<std::int64_t>& from)
{
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        to[i] = SaturatePosition(from[i]);
}

void MoveItem(CDisplayItem& item, std::int64_t dx, std::int64_t dy)
{
    Rect& r = item.rect;
    r = { AddPosition(r.left, dx), AddPosition(r.top, dy), AddPosition(r.right, dx),
        AddPosition(r.bottom, dy) };
}

} // namespace

CTableLayout::CTableLayout(CFlowLayout& flow)
    : m_flow(flow)
    , m_table(flow.m_current)
{
}

CTableLayout::~CTableLayout() = default;

void CTableLayout::SetCellListReuse(bool on)
{
    g_reuseCellLists = on;
}

bool CTableLayout::Layout()
{
    if (!ReadTable())
        return false;
    m_columnMinimum.assign(m_columns, 0);
    m_columnMaximum.assign(m_columns, 0);
    m_rowHeight.assign(m_rows, 0);
    MeasureCells();
    SpreadSpannedColumns();
    ComputeColumnWidths();
    LayOutCellHeights();
    ComputeRowHeights();
    ComputeRowPositions();
    WriteTable();
    AddTableItem();
    return true;
}

// Step 1: the table's attributes, clamped as the flow clamps lengths, and its own cells and
// captions in element order; nested tables are stepped over, their cells being theirs.
bool CTableLayout::ReadTable()
{
    CDocumentStore& document = *m_flow.m_document;
    std::lock_guard guard(document.GetLock());
    const auto* table = dynamic_cast<const CTableElement*>(document.GetAt(m_table));
    if (!table || table->lastIndex <= table->ownIndex)
        return false;
    m_lastIndex = table->lastIndex;
    m_columns = std::max(table->columnCount, 0);
    m_rows = std::max(table->rowCount, 0);
    m_padding = ClampLength(table->cellPadding);
    m_spacing = ClampLength(table->cellSpacing) + 2 * std::int64_t { ClampLength(table->border) };
    m_widthPixels = ClampLength(table->widthPixels);
    m_widthPercent = ClampPercent(table->widthPercent);
    m_heightPixels = ClampLength(table->heightPixels);
    m_heightPercent = ClampPercent(table->heightPercent);
    m_floatLeft = table->IsFloatLeft();
    m_floatRight = table->IsFloatRight();
    m_captionBelow = table->captionPosition == 1;

    // Nothing past the flow's own range: a page pass stops before the document's last element,
    // which a parse may still be growing.
    const int end = std::min(m_lastIndex, m_flow.m_end - 1);
    for (int i = m_table + 1; i <= end; ++i) {
        const CHtmlElement* element = document.GetAt(i);
        if (!element)
            break;
        if (element->IsTable()) {
            const auto* nested = dynamic_cast<const CTableElement*>(element);
            if (nested && nested->lastIndex > i)
                i = nested->lastIndex;
            continue;
        }
        const bool caption = element->IsCaption();
        if (!caption && !element->IsTableCell())
            continue;
        const auto* container = dynamic_cast<const CContainerElement*>(element);
        if (!container || container->tableIndex != table->ownIndex)
            continue;
        Cell cell;
        cell.element = i;
        cell.caption = caption;
        cell.first = i + 1;
        cell.last = std::clamp(container->lastIndex, i, end);
        cell.widthPixels = ClampLength(container->widthPixels);
        cell.widthPercent = ClampPercent(container->widthPercent);
        cell.verticalAlignment = container->verticalAlignment;
        cell.minWidth = container->minWidth;
        cell.maxWidth = container->maxWidth;
        if (!caption) {
            // A table without a column or a row places no cell.
            if (m_columns == 0 || m_rows == 0)
                continue;
            const Rect& place = static_cast<const CTableCellElement*>(container)->cellRect;
            cell.column = std::clamp(place.left, 0, m_columns - 1);
            cell.columnEnd = std::clamp(place.right, cell.column + 1, m_columns);
            cell.row = std::clamp(place.top, 0, m_rows - 1);
            cell.rowEnd = std::clamp(place.bottom, cell.row + 1, m_rows);
        }
        m_cells.push_back(std::move(cell));
    }
    return true;
}

int CTableLayout::RunPass(
    Cell& cell, CDisplayList& list, int width, bool noWrap, int passKind, bool* heightFromCell)
{
    // An empty cell at the end of the flow's range: a pass would name the element after it, which
    // the flow does not read.
    if (cell.first >= m_flow.m_end) {
        list.RemoveAll();
        return 0;
    }
    CFlowLayout pass;
    pass.m_tableDepth = m_flow.m_tableDepth + 1;
    pass.BeginRange(*m_flow.m_host, *m_flow.m_dc, list, cell.first, cell.last, width, m_padding,
        noWrap, passKind);
    pass.SetEnclosingCell(cell.element);
    pass.Layout();
    if (heightFromCell)
        *heightFromCell = pass.m_heightFromCell;
    m_flow.m_heightFromCell = m_flow.m_heightFromCell || pass.m_heightFromCell;
    return pass.GetContentWidth();
}

// Step 2: a cell not measured yet gets its widest content (without wrapping, at its given width or
// the line's) and its narrowest (every word on a line of its own), kept in the cell element.
void CTableLayout::MeasureCells()
{
    const std::int64_t line
        = std::max<std::int64_t>(std::int64_t { m_flow.m_right } - m_flow.m_left, 0);
    CDisplayList list;
    for (Cell& cell : m_cells) {
        if (cell.caption || cell.minWidth != -1)
            continue;
        std::int64_t given = 0;
        if (cell.widthPixels >= 1)
            given = cell.widthPixels;
        else if (cell.widthPercent >= 1)
            given = PercentOf(line, cell.widthPercent);
        const int measured = RunPass(cell, list, SaturatePosition(given != 0 ? given : line), true,
            CFlowLayout::PassMeasure);
        std::int64_t maximum = given == 0 || m_columns == 1 ? measured : given;
        const int minimum = RunPass(cell, list, 0, false, CFlowLayout::PassMeasure);
        list.RemoveAll();
        cell.minWidth = minimum;
        cell.maxWidth = std::max<std::int64_t>(maximum, minimum);
        CDocumentStore& document = *m_flow.m_document;
        std::lock_guard guard(document.GetLock());
        if (auto* element = dynamic_cast<CContainerElement*>(document.GetAt(cell.element))) {
            element->minWidth = SaturatePosition(cell.minWidth);
            element->maxWidth = SaturatePosition(cell.maxWidth);
        }
    }
}

// Steps 3 and 4: single-column cells set their column's minimum and maximum; then cells spanning
// columns, from the last column back and each column's rows down, spread what their columns lack:
// in proportion to each column's range where the columns have one, the rest evenly.
void CTableLayout::SpreadSpannedColumns()
{
    std::vector<const Cell*> spanning;
    for (const Cell& cell : m_cells) {
        if (cell.caption)
            continue;
        const std::int64_t minimum = Bounded(cell.minWidth);
        const std::int64_t maximum = Bounded(cell.maxWidth);
        if (cell.columnEnd - cell.column > 1) {
            spanning.push_back(&cell);
            continue;
        }
        m_columnMinimum[cell.column] = std::max(m_columnMinimum[cell.column], minimum);
        m_columnMaximum[cell.column] = std::max(m_columnMaximum[cell.column], maximum);
    }
    std::stable_sort(spanning.begin(), spanning.end(), [](const Cell* a, const Cell* b) {
        return a->column != b->column ? a->column > b->column : a->row < b->row;
    });

    auto& min = m_columnMinimum;
    auto& max = m_columnMaximum;
    // What remains after the proportional share, split evenly: the first columns one more.
    auto spreadEvenly = [](std::vector<std::int64_t>& values, std::vector<std::int64_t>* raise,
                            int first, int end, std::int64_t amount) {
        const std::int64_t span = end - first;
        for (int k = first; k < end; ++k) {
            const std::int64_t share = amount / span + (k - first < amount % span ? 1 : 0);
            values[k] = Bounded(values[k] + share);
            if (raise)
                (*raise)[k] = std::max((*raise)[k], values[k]);
        }
    };
    for (const Cell* cell : spanning) {
        const std::int64_t cellMin = Bounded(cell->minWidth);
        const std::int64_t cellMax = Bounded(cell->maxWidth);
        std::int64_t sumMin = 0;
        std::int64_t sumMax = 0;
        for (int k = cell->column; k < cell->columnEnd; ++k) {
            if (max[k] == 0)
                continue;
            sumMin += m_spacing + min[k];
            sumMax += m_spacing + max[k];
        }
        const std::int64_t room = sumMax - sumMin;
        if (sumMin < cellMin) {
            std::int64_t need = cellMin - sumMin;
            for (int k = cell->column; room > 0 && need >= 1 && k < cell->columnEnd; ++k) {
                if (max[k] == 0)
                    continue;
                const std::int64_t v = (max[k] - min[k]) * (cellMin - sumMin) / room;
                min[k] = Bounded(min[k] + v);
                max[k] = std::max(max[k], min[k]);
                need -= v;
            }
            if (need > 0)
                spreadEvenly(min, &max, cell->column, cell->columnEnd, need);
        }
        if (sumMax < cellMax) {
            const std::int64_t extra0 = cellMax - sumMax;
            std::int64_t extra = extra0;
            for (int k = cell->column; room > 0 && extra >= 1 && k < cell->columnEnd; ++k) {
                if (max[k] == 0)
                    continue;
                const std::int64_t add = std::max<std::int64_t>(max[k] - min[k], 0) * extra0 / room;
                max[k] = Bounded(max[k] + add);
                extra -= add;
            }
            if (extra > 0)
                spreadEvenly(max, nullptr, cell->column, cell->columnEnd, extra);
        }
    }
}

// Steps 5 to 7: the width the table aims at, its height, and each column's width: the minimum
// when the table is squeezed, in proportion to each column's range between minimum and maximum,
// the maximum when there is room (and more in proportion to it when the table's width is fixed).
void CTableLayout::ComputeColumnWidths()
{
    const std::int64_t gaps = m_spacing * (std::int64_t { m_columns } + 1);
    const std::int64_t sumMin
        = std::accumulate(m_columnMinimum.begin(), m_columnMinimum.end(), std::int64_t { 0 });
    const std::int64_t sumMax
        = std::accumulate(m_columnMaximum.begin(), m_columnMaximum.end(), std::int64_t { 0 });
    const std::int64_t tableMin = Bounded(gaps + sumMin);
    const std::int64_t tableMax = Bounded(gaps + sumMax);
    const std::int64_t available
        = std::max<std::int64_t>(std::int64_t { m_flow.m_right } - m_flow.m_left, 0);
    if (m_widthPixels >= 1) {
        m_targetWidth = m_widthPixels;
        m_fixed = true;
    } else if (m_widthPercent > 0 && m_flow.m_passKind != CFlowLayout::PassMeasure) {
        m_targetWidth = PercentOf(available, m_widthPercent);
        m_fixed = true;
    } else {
        m_targetWidth = available;
    }
    m_targetWidth = Bounded(m_targetWidth);

    if (m_heightPixels > 0) {
        m_targetHeight = m_heightPixels;
    } else if (m_heightPercent > 0 && m_flow.m_passKind == CFlowLayout::PassPage) {
        const std::int64_t view = std::int64_t { m_flow.m_host->GetClientSize().cy }
            - 2 * std::int64_t { ClampLength(m_flow.m_host->GetMarginVertical()) };
        m_targetHeight = Bounded(PercentOf(view, m_heightPercent));
    }

    const std::int64_t W = m_targetWidth;
    m_columnWidth.assign(m_columns, 0);
    m_columnX.assign(m_columns, 0);
    m_widthSums.assign(m_columns + 1, 0);
    std::int64_t x = m_spacing;
    for (int c = 0; c < m_columns; ++c) {
        const std::int64_t mn = m_columnMinimum[c];
        const std::int64_t mx = std::max<std::int64_t>(m_columnMaximum[c], 1);
        std::int64_t width = mn;
        if (W > tableMin && W < tableMax) {
            width = mn
                + std::max<std::int64_t>(mx - mn, 1) * (W - tableMin)
                    / std::max<std::int64_t>(tableMax - tableMin, 1);
        } else if (W >= tableMax) {
            width = mx;
            if (m_fixed)
                width = mx + mx * (W - tableMax) / std::max<std::int64_t>(sumMax, 1);
        }
        m_columnWidth[c] = Bounded(width);
        m_columnX[c] = x;
        m_widthSums[c + 1] = m_widthSums[c] + m_columnWidth[c];
        x = Bounded(x + m_columnWidth[c] + m_spacing);
    }
    // Without columns the table is one spacing wide.
    m_width = m_columns == 0 ? Bounded(m_spacing) : x;
}

std::int64_t CTableLayout::CellWidth(const Cell& cell) const
{
    return Bounded(m_widthSums[cell.columnEnd] - m_widthSums[cell.column]
        + std::int64_t { cell.columnEnd - cell.column - 1 } * m_spacing);
}

std::int64_t CTableLayout::CellHeight(const Cell& cell) const
{
    return Bounded(m_heightSums[cell.rowEnd] - m_heightSums[cell.row]
        + std::int64_t { cell.rowEnd - cell.row - 1 } * m_spacing);
}

// Step 8: each cell laid out at the width of its columns for its height; the caption measured at
// the table's width. Outside measuring passes a cell's list is kept for PlaceCells.
void CTableLayout::LayOutCellHeights()
{
    const bool keep = m_flow.m_passKind != CFlowLayout::PassMeasure && g_reuseCellLists;
    CDisplayList scratch;
    for (Cell& cell : m_cells) {
        if (cell.caption) {
            RunPass(cell, scratch, SaturatePosition(m_width), false, CFlowLayout::PassMeasure);
            m_captionHeight = Bounded(scratch.GetBoundingRect().height());
            cell.contentHeight = m_captionHeight;
            scratch.RemoveAll();
            continue;
        }
        const int width = SaturatePosition(CellWidth(cell));
        CDisplayList* list = &scratch;
        if (keep) {
            cell.list = std::make_unique<CDisplayList>();
            cell.listWidth = width;
            list = cell.list.get();
        }
        RunPass(cell, *list, width, false, CFlowLayout::PassCell, &cell.heightFromCell);
        cell.contentHeight = Bounded(std::int64_t { list->GetBoundingRect().height() } + m_padding);
        scratch.RemoveAll();
    }
}

// Step 9: single-row cells set their row's height; a cell spanning rows that are too low for it
// grows them in proportion to their heights (evenly when they have none).
void CTableLayout::ComputeRowHeights()
{
    std::vector<const Cell*> spanning;
    for (const Cell& cell : m_cells) {
        if (cell.caption)
            continue;
        if (cell.rowEnd - cell.row > 1)
            spanning.push_back(&cell);
        else
            m_rowHeight[cell.row] = std::max(m_rowHeight[cell.row], cell.contentHeight);
    }
    std::stable_sort(spanning.begin(), spanning.end(), [](const Cell* a, const Cell* b) {
        return a->row != b->row ? a->row < b->row : a->column < b->column;
    });
    for (const Cell* cell : spanning) {
        std::int64_t spanned = -m_spacing;
        for (int r = cell->row; r < cell->rowEnd; ++r)
            spanned += m_rowHeight[r] + m_spacing;
        if (spanned >= cell->contentHeight)
            continue;
        const std::int64_t b = cell->contentHeight - spanned;
        const std::int64_t span = cell->rowEnd - cell->row;
        for (int r = cell->row; r < cell->rowEnd; ++r) {
            const std::int64_t grow = spanned < 1 ? b / span : b * m_rowHeight[r] / spanned;
            m_rowHeight[r] = Bounded(m_rowHeight[r] + grow);
        }
    }
}

// Step 10: rows from the top (below a caption above them), the table's HEIGHT spread over the
// rows in proportion to their heights; the table's height is where the last row (or a caption
// below) ends.
void CTableLayout::ComputeRowPositions()
{
    std::int64_t rowsHeight = 0;
    for (const std::int64_t height : m_rowHeight)
        rowsHeight += height;
    const std::int64_t total
        = m_captionHeight + m_spacing + rowsHeight + std::int64_t { m_rows } * m_spacing;
    std::int64_t extra = 0;
    if (m_targetHeight > 0 && total < m_targetHeight && m_rows > 0)
        extra = m_targetHeight - total;
    const std::int64_t weights = m_captionHeight + rowsHeight;

    m_rowY.assign(m_rows, 0);
    m_heightSums.assign(m_rows + 1, 0);
    std::int64_t y = m_captionBelow ? m_spacing : m_captionHeight + m_spacing;
    for (int r = 0; r < m_rows; ++r) {
        m_rowY[r] = y;
        if (extra > 0)
            m_rowHeight[r] = Bounded(m_rowHeight[r]
                + (weights == 0 ? extra / m_rows : extra * m_rowHeight[r] / weights));
        m_heightSums[r + 1] = m_heightSums[r] + m_rowHeight[r];
        y = Bounded(y + m_rowHeight[r] + m_spacing);
    }
    if (m_captionBelow)
        y = Bounded(y + m_captionHeight);
    m_height = y;
}

void CTableLayout::WriteTable()
{
    CDocumentStore& document = *m_flow.m_document;
    std::lock_guard guard(document.GetLock());
    auto* table = dynamic_cast<CTableElement*>(document.GetAt(m_table));
    if (!table)
        return;
    Store(table->columnMinimum, m_columnMinimum);
    Store(table->columnMaximum, m_columnMaximum);
    Store(table->columnWidth, m_columnWidth);
    Store(table->columnX, m_columnX);
    Store(table->rowHeight, m_rowHeight);
    Store(table->rowY, m_rowY);
    table->captionHeight = SaturatePosition(m_captionHeight);
    for (const Cell& cell : m_cells) {
        if (auto* element = dynamic_cast<CContainerElement*>(document.GetAt(cell.element)))
            element->contentHeight = SaturatePosition(cell.contentHeight);
    }
}

// Step 11: a floating table stands at its side as a floating picture does; any other takes the
// line from the cursor, and is centred with it when it is centred.
void CTableLayout::AddTableItem()
{
    const int width = SaturatePosition(m_width);
    const int height = SaturatePosition(m_height);
    if (m_floatLeft || m_floatRight) {
        m_flow.PlaceFloat(m_floatLeft, width, height);
    } else {
        m_flow.StartItem();
        m_flow.m_cursor = AddPosition(m_flow.m_cursor, width);
        m_flow.AddItem(height);
    }
    m_flow.m_lineItems.back().table = true;
    m_flow.m_current = std::max(m_flow.m_current, m_lastIndex);
}

// Each cell gets its item over its rows and columns, and its content (the kept list, or one laid
// out again now that the cell's inner height is known) moved into it by its vertical alignment;
// the caption above or below the rows. All of it goes in after the table's item at once.
int CTableLayout::PlaceCells(int item, int x, int y)
{
    CDisplayList& target = *m_flow.m_list;
    const CDisplayItem* tableItem = target.GetAt(item);
    if (!tableItem)
        return 0;
    const int itemWidth = tableItem->rect.width();
    const int itemHeight = tableItem->rect.height();
    const bool reuse = g_reuseCellLists;
    CDocumentStore& document = *m_flow.m_document;
    std::vector<std::unique_ptr<CDisplayItem>> placed;
    auto append = [&](CDisplayList& list, std::int64_t dx, std::int64_t dy) {
        for (std::unique_ptr<CDisplayItem>& content : list.TakeAll()) {
            MoveItem(*content, dx, dy);
            placed.push_back(std::move(content));
        }
    };

    for (Cell& cell : m_cells) {
        if (cell.caption) {
            CDisplayList list;
            RunPass(cell, list, itemWidth, false, CFlowLayout::PassCell);
            const std::int64_t top = m_captionBelow
                ? std::int64_t { y } + itemHeight - m_captionHeight
                : std::int64_t { y } - m_padding;
            append(list, x, top);
            continue;
        }
        const std::int64_t height = CellHeight(cell);
        const std::int64_t width = CellWidth(cell);
        {
            std::lock_guard guard(document.GetLock());
            if (auto* element = dynamic_cast<CTableCellElement*>(document.GetAt(cell.element)))
                element->innerHeight = SaturatePosition(height - 2 * std::int64_t { m_padding });
        }
        auto box = std::make_unique<CDisplayItem>();
        box->element = cell.element;
        const int left = AddPosition(x, m_columnX[cell.column]);
        const int top = AddPosition(y, m_rowY[cell.row]);
        box->rect = { left, top, AddPosition(left, width), AddPosition(top, height) };
        placed.push_back(std::move(box));

        std::unique_ptr<CDisplayList> list = std::move(cell.list);
        if (!reuse || !list || cell.listWidth != width || cell.heightFromCell) {
            list = std::make_unique<CDisplayList>();
            RunPass(cell, *list, SaturatePosition(width), false, CFlowLayout::PassCell);
        }
        const Rect bounds = list->GetBoundingRect();
        std::int64_t dy = top;
        const std::int64_t free = std::int64_t { bounds.top } + height - bounds.bottom;
        if (cell.verticalAlignment == CContainerElement::VAlignMiddle)
            dy += free / 2 - m_padding;
        else if (cell.verticalAlignment == CContainerElement::VAlignBottom)
            dy += free - m_padding;
        append(*list, left, dy);
    }

    for (const std::unique_ptr<CDisplayItem>& content : placed)
        target.UniteBoundingRect(content->rect);
    const int count = static_cast<int>(placed.size());
    target.InsertAt(item + 1, std::move(placed));
    return count;
}

} // namespace marvik
