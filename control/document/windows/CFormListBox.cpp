/*
 * Reads and changes a QListWidget by item index, converting text between code page 1252 strings
 * and Qt's. The current selection is answered only in single selection mode, while the calls for
 * one item work in both modes. An index without an item reads as not selected, as empty text or as
 * an empty rectangle; it changes nothing, except that SetCurrentSelection then clears the
 * selection.
 */
#include "control/document/windows/CFormListBox.h"

#include "platform/base/Cp1252.h"

#include <QListWidget>
#include <QScrollBar>

namespace marvik {

using namespace platform::base;

CFormListBox::CFormListBox(QListWidget* list, platform::win::FontPtr font)
    : CFormWindow(list, std::move(font))
    , list_(list)
{
    shiftDown = false;
}

bool CFormListBox::singleSelection() const
{
    return list_->selectionMode() == QAbstractItemView::SingleSelection;
}

int CFormListBox::GetCurrentSelection() const
{
    if (!singleSelection())
        return -1;
    // The selected items are asked for, not the current row: a QListWidget can have a current row
    // that is not selected, as after clearSelection.
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}

void CFormListBox::SetCurrentSelection(int index)
{
    if (!singleSelection())
        return;
    // With three items, -1 and 3 both leave the list with nothing selected.
    if (index < 0 || index >= list_->count()) {
        list_->clearSelection();
        return;
    }
    list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

bool CFormListBox::IsItemSelected(int index) const
{
    const QListWidgetItem* item = list_->item(index);
    return item && item->isSelected();
}

void CFormListBox::SetItemSelected(int index, bool selected)
{
    if (QListWidgetItem* item = list_->item(index))
        item->setSelected(selected);
}

// The list scrolls by whole items, so its scroll position is the index of the top item.
int CFormListBox::GetTopIndex() const
{
    return list_->verticalScrollBar()->value();
}

void CFormListBox::SetTopIndex(int index)
{
    if (QListWidgetItem* item = list_->item(index))
        list_->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

int CFormListBox::GetItemCount() const
{
    return list_->count();
}

std::string CFormListBox::GetItemText(int index) const
{
    const QListWidgetItem* item = list_->item(index);
    return item ? qstringToCp1252(item->text()) : std::string();
}

// In the list's own coordinates: the items lie in its viewport, inside the frame.
platform::base::Rect CFormListBox::GetItemRect(int index) const
{
    const QListWidgetItem* item = list_->item(index);
    if (!item)
        return {};
    const QRect r = list_->visualItemRect(item).translated(list_->viewport()->pos());
    // Right and bottom lie one past the last pixel, where QRect::right() would give one less: an
    // item of 100 by 16 at (2, 2) gives 2, 2, 102, 18.
    return { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() };
}

void CFormListBox::AddItem(std::string_view label)
{
    list_->addItem(cp1252ToQString(label));
}

} // namespace marvik
