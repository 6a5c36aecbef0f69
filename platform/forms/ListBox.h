#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

// A list of texts (lstQIDs): ListIndex is the selected row (-1 for none). A Sorted list places
// each added text in order, ignoring case. Raises Click when the selected row changes (by the user
// or by setListIndex) and DblClick on a row.
class ListBox : public Control {
public:
    ListBox(Form& form, const QString& name, Control* container = nullptr);

    bool Sorted() const { return sorted_; }
    void setSorted(bool on) { sorted_ = on; }
    // Adds a row at index, or at the end when index is -1 (in its place when Sorted).
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    int ListIndex() const;
    void setListIndex(int index);
    // The selected row's text, or the empty text.
    QString Text() const;

    std::function<void()> Click;
    std::function<void()> DblClick;

private:
    bool sorted_ = false;
};

} // namespace platform::forms
