/*
 * Keeps the rows and the selection in a Qt list widget, so each query reads the widget and only
 * the sorted flag is held here. Selection changes come back through the widget's signals, which
 * raise Click and DblClick. Index arguments are checked before a change reaches the widget.
 */
#include "platform/forms/ListBox.h"

#include "platform/base/Error.h"

#include <QItemSelectionModel>
#include <QListWidget>

namespace platform::forms {

namespace {

// Qt's view makes its first row current when it gets the focus with none current; a list box
// selects nothing until the user or the code does, so that row is given back at once.
class ListWidget : public QListWidget {
public:
    bool takingFocus = false;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // With no row current, the base handler may select row 0; the flag keeps that from raising
        // Click, and the reset to row -1 is ignored by the handler's row test.
        takingFocus = currentRow() < 0;
        QListWidget::focusInEvent(event);
        if (takingFocus && currentRow() >= 0)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        takingFocus = false;
    }
};

} // namespace

static ListWidget* listOf(const Control& control)
{
    return static_cast<ListWidget*>(control.widget());
}

ListBox::ListBox(Form& form, const QString& name, Control* container)
    : Control(form, name, new ListWidget, container, true)
{
    ListWidget* list = listOf(*this);
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this, list](int row) {
        if (row >= 0 && !list->takingFocus)
            raise(Click);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this] { raise(DblClick); });
}

void ListBox::AddItem(const QString& item, int index)
{
    // An index equal to ListCount() is valid and appends.
    if (index < -1 || index > ListCount())
        throw base::Error(5, "Invalid procedure call or argument");
    int row = index < 0 ? ListCount() : index;
    // An explicit index overrides sorting. The scan passes equal texts, so adding "apple" to
    // "Apple", "Cherry" gives row 1; it relies on the rows already being in order.
    if (sorted_ && index < 0) {
        row = 0;
        while (row < ListCount() && List(row).compare(item, Qt::CaseInsensitive) <= 0)
            ++row;
    }
    listOf(*this)->insertItem(row, item);
}

void ListBox::RemoveItem(int index)
{
    if (index < 0 || index >= ListCount())
        throw base::Error(5, "Invalid procedure call or argument");
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete listOf(*this)->takeItem(index);
}

void ListBox::Clear()
{
    listOf(*this)->clear();
}

int ListBox::ListCount() const
{
    return listOf(*this)->count();
}

QString ListBox::List(int index) const
{
    const QListWidgetItem* item = listOf(*this)->item(index);
    return item ? item->text() : QString();
}

int ListBox::ListIndex() const
{
    return listOf(*this)->currentRow();
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= ListCount())
        throw base::Error(380, "Invalid property value");
    listOf(*this)->setCurrentRow(index);
}

QString ListBox::Text() const
{
    return List(ListIndex());
}

} // namespace platform::forms
