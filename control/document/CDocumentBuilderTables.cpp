// The builder's table operations and the end of a parse.
//
// A table is frozen from OpenTable to EndTable, so readers see none of its parts while they are
// built; only the append and freeze of the TABLE itself need one hold of the lock.
#include "control/document/CDocumentBuilder.h"

#include "control/document/CCaptionElement.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/document/CTableGrid.h"
#include "control/document/CTableRowElement.h"

#include <algorithm>
#include <climits>

namespace marvik {

namespace {

using Guard = CDocumentStore::Guard;

// The table parts answer for their own class: the cell operations run for every cell, where a
// dynamic_cast would walk the class hierarchy each time.
template <class T> T* asKind(CHtmlElement* element, int kind, bool (CHtmlElement::*isClass)() const)
{
    return element && element->kind == kind && (element->*isClass)() ? static_cast<T*>(element)
                                                                     : nullptr;
}

CTableElement* asTable(CHtmlElement* element)
{
    return asKind<CTableElement>(element, KindTable, &CHtmlElement::IsTable);
}

CTableRowElement* asRow(CHtmlElement* element)
{
    return asKind<CTableRowElement>(element, KindTableRow, &CHtmlElement::IsTableRow);
}

CCaptionElement* asCaption(CHtmlElement* element)
{
    return asKind<CCaptionElement>(element, KindCaption, &CHtmlElement::IsCaption);
}

CTableCellElement* asCell(CHtmlElement* element)
{
    return element && element->IsTableCell() ? static_cast<CTableCellElement*>(element) : nullptr;
}

int saturated(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace

CTableElement* CDocumentBuilder::openTable() const
{
    return asTable(store.FindOpen(KindTable));
}

CHtmlElement* CDocumentBuilder::elementAt(int index) const
{
    // Only the parsing thread appends, so it reads the array without the lock.
    const std::vector<CHtmlElement*>& elements = store.elements;
    return index >= 0 && static_cast<std::size_t>(index) < elements.size() ? elements[index]
                                                                           : nullptr;
}

CTableElement* CDocumentBuilder::OpenTable(int alignment)
{
    // A TABLE directly inside a TABLE is the same table.
    if (CTableElement* table = asTable(store.OpenTop())) {
        if (alignment != AlignUnchanged)
            table->tableAlignment = alignment;
        return table;
    }
    CHtmlElement* element = create(templateFont(), KindTable, BreakLine);
    auto* table = static_cast<CTableElement*>(element);
    if (alignment != AlignUnchanged)
        table->tableAlignment = alignment;
    table->grid = spareGrid ? std::move(spareGrid) : std::make_unique<CTableGrid>();
    // In a table row the append first opens a cell and its break: the own index is known only
    // once appended.
    Guard guard(store);
    table->ownIndex = store.addPooled(element);
    store.Freeze(table->ownIndex);
    store.PushOpen(table);
    store.PushIndent(0); // lists restart inside the table
    return table;
}

void CDocumentBuilder::EndTable()
{
    CloseRow();
    CTableElement* table = asTable(store.OpenTop());
    if (!table)
        return;
    Guard guard(store);
    PopElement(*table);
    store.PopIndent();
    // Without ALIGN a table floats at the side its paragraph is aligned to, and what follows
    // starts below it.
    if (table->tableAlignment == CTableElement::TableAlignNone) {
        table->tableAlignment = currentAlignment(table->style);
        if (table->tableAlignment == CTableElement::TableAlignLeft)
            store.GetAt(store.AddBreak(BreakLine))->style |= StyleClearLeft;
        else if (table->tableAlignment == CTableElement::TableAlignRight)
            store.GetAt(store.AddBreak(BreakLine))->style |= StyleClearRight;
    }
    // Spans reach no further than the last column and row that hold a cell's start.
    const std::vector<CTableCellElement*> none;
    const std::vector<CTableCellElement*>& cells = table->grid ? table->grid->Cells() : none;
    int lastColumn = -1;
    int lastRow = -1;
    for (const CTableCellElement* cell : cells) {
        lastColumn = std::max(lastColumn, cell->cellRect.left);
        lastRow = std::max(lastRow, cell->cellRect.top);
    }
    for (CTableCellElement* cell : cells) {
        cell->cellRect.right
            = saturated(std::min<std::int64_t>(cell->cellRect.right, lastColumn + 1LL));
        cell->cellRect.bottom
            = saturated(std::min<std::int64_t>(cell->cellRect.bottom, lastRow + 1LL));
    }
    table->columnCount = saturated(lastColumn + 1LL);
    table->rowCount = saturated(lastRow + 1LL);
    if (table->grid) {
        table->grid->Clear();
        spareGrid = std::move(table->grid);
    }
    store.Unfreeze();
}

CCaptionElement* CDocumentBuilder::OpenCaption(int alignment)
{
    if (CCaptionElement* caption = asCaption(store.OpenTop()))
        return caption;
    CTableElement* table = openTable();
    if (!table)
        return nullptr;
    CHtmlElement* element = create(templateFont(), KindCaption, BreakLine);
    auto* caption = static_cast<CCaptionElement*>(element);
    caption->tableIndex = table->ownIndex;
    caption->ownIndex = store.addPooled(element);
    store.PushOpen(caption);
    store.SetCellAlignment(AlignCentre);
    // Only above and below are positions; any other value, "unchanged" included, leaves it.
    if (alignment == 0 || alignment == 1)
        table->captionPosition = alignment;
    return caption;
}

void CDocumentBuilder::CloseCaption()
{
    if (CCaptionElement* caption = asCaption(store.OpenTop()))
        PopElement(*caption);
}

CTableRowElement* CDocumentBuilder::OpenRow(bool implicit)
{
    CloseCaption();
    CloseAutoCell();
    if (CTableRowElement* row = asRow(store.OpenTop())) {
        if (implicit || row->cellCount == 0)
            return row;
        CloseRow();
    }
    CTableElement* table = openTable();
    if (!table)
        return nullptr;
    CHtmlElement* element = create(templateFont(), KindTableRow, BreakLine);
    auto* row = static_cast<CTableRowElement*>(element);
    row->rowNumber = table->rowCounter++;
    row->tableIndex = table->ownIndex;
    row->ownIndex = store.addPooled(element);
    store.PushOpen(row);
    return row;
}

CTableRowElement* CDocumentBuilder::StartRow()
{
    CTableRowElement* row = OpenRow(false);
    if (!row)
        return nullptr;
    if (CTableElement* table = asTable(elementAt(row->tableIndex)))
        table->rowStart = CTableElement::RowStartExplicit;
    return row;
}

void CDocumentBuilder::CloseRow()
{
    CloseAutoCell();
    if (CTableRowElement* row = asRow(store.OpenTop()))
        PopElement(*row);
}

CTableCellElement* CDocumentBuilder::OpenCell(int kind, int alignment)
{
    if (kind != KindHeaderCell)
        kind = KindTableCell;
    CloseAutoCell();
    if (CTableCellElement* cell = asCell(store.OpenTop())) {
        SetBlockAlignment(alignment);
        cell->kind = kind;
        return cell;
    }
    CTableRowElement* row = OpenRow(true);
    if (!row)
        return nullptr;
    CHtmlElement* element = create(FontNormal, kind, BreakLine);
    auto* cell = static_cast<CTableCellElement*>(element);
    cell->rowIndex = row->ownIndex;
    cell->tableIndex = row->tableIndex;
    cell->verticalAlignment = row->verticalAlignment;
    cell->ownIndex = store.addPooled(element);
    store.PushOpen(cell);
    // The cell's own style context, which closing the cell pops again.
    CHtmlElement entry(ElementArgs { templateFont(), KindAlignedBlock, 0, textOffset(),
        sideTextOffset(), static_cast<int>(store.IndentTop()) });
    entry.CopyStyle(cell->style);
    store.SetTemplate(store.PushBlockCopy(entry));
    store.SetCurrentColour(-1, false);
    SetBlockAlignment(alignment == AlignUnchanged ? currentAlignment(row->style) : alignment);
    ++row->cellCount;
    return cell;
}

CTableCellElement* CDocumentBuilder::OpenAutoCell(int kind)
{
    CTableCellElement* cell = OpenCell(kind, AlignUnchanged);
    if (!cell)
        return nullptr;
    cell->style |= StyleClosed;
    if (CTableElement* table = asTable(elementAt(cell->tableIndex)))
        table->rowStart = CTableElement::RowStartImplicit;
    if (cell->widthPixels > 0)
        cell->style &= ~StyleNoWrap;
    store.AddBreak(BreakNone);
    return cell;
}

void CDocumentBuilder::CloseAutoCell()
{
    CTableCellElement* cell = asCell(store.OpenTop());
    if (!cell || !cell->HasStyle(StyleClosed))
        return;
    // An aligned block still open inside the cell goes first, then the cell's own entry.
    const int ownEntry = popAutoBlockAt(store.FindBlockKind(KindAlignedBlock));
    PopElement(*cell);
    popBlockAt(ownEntry);
    PlaceCell(*cell);
}

void CDocumentBuilder::PopElement(CContainerElement& element)
{
    store.PopOpen();
    // Only the parsing thread appends, so the array's size is read here without the lock.
    element.lastIndex = static_cast<int>(store.elements.size()) - 1;
    CHtmlElement* top = store.OpenTop();
    element.style = (element.style & ~StyleInLink) | (top->style & StyleInLink);
    top->style &= ~StyleNoWrap;
    element.style |= StyleClosed;
}

// A cell takes the first column of its row whose point no earlier cell of its table covers, its
// row spans included. The grid finds it without walking the cells placed before.
void CDocumentBuilder::PlaceCell(CTableCellElement& cell)
{
    // A span of 0 would leave the cell empty for later cells to overlap; huge ones are cut at
    // the store's limit.
    const int limit = store.GetLimit();
    const std::int64_t columnSpan = std::clamp(cell.cellRect.right, 1, limit);
    const std::int64_t rowSpan = std::clamp(cell.cellRect.bottom, 1, limit);
    const CTableRowElement* row = asRow(elementAt(cell.rowIndex));
    std::int64_t top = std::max(cell.cellRect.top, 0) + (row ? row->rowNumber : 0);
    std::int64_t left = std::max(cell.cellRect.left, 0);
    if (CTableElement* table = asTable(elementAt(cell.tableIndex))) {
        if (!table->grid)
            table->grid = std::make_unique<CTableGrid>();
        left = table->grid->Place(cell, top, left, columnSpan, rowSpan);
    }
    cell.cellRect = { saturated(left), saturated(top), saturated(left + columnSpan),
        saturated(top + rowSpan) };
}

void CDocumentBuilder::OpenImplicitCell()
{
    OpenAutoCell(KindTableCell);
}

// End of a parse ---------------------------------------------------------------------------------

void CDocumentBuilder::closeOpenTables()
{
    while (openTable()) {
        CHtmlElement* top = store.OpenTop();
        if (asCaption(top)) {
            CloseCaption();
        } else if (CTableCellElement* cell = asCell(top)) {
            cell->style |= StyleClosed; // a cell whose start tag never ended closes as well
            CloseAutoCell();
        } else if (asRow(top)) {
            CloseRow();
        } else if (asTable(top)) {
            EndTable();
        } else {
            store.PopOpen();
        }
    }
}

CHtmlElement* CDocumentBuilder::FinishDocument()
{
    FlushPending();
    TakeImage();
    // Every open table, not only the innermost: an outer one left open would stay frozen, and
    // everything from it on hidden, for good.
    closeOpenTables();
    CloseFrameSets();
    // No end tag closes a FORM at the end of the input; an open one is never counted or sent.
    CloseForm();
    CHtmlElement* pendingObject = DetachPendingObject();
    while (store.Unfreeze() > 0) { }
    return pendingObject;
}

} // namespace marvik
