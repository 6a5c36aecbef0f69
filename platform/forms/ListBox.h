#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

// A list of texts (lstQIDs): ListIndex is the selected row (-1 for none). Raises Click when the
// selected row changes (by the user or by setListIndex) and DblClick on a row.
class ListBox : public Control {
public:
    ListBox(Form& form, const QString& name, Control* container = nullptr);

    // Adds a row at index, or at the end when index is -1.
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
};

} // namespace platform::forms
