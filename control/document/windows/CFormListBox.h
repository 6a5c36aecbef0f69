#pragma once

#include "control/document/windows/CFormWindow.h"

class QListWidget;

namespace marvik {

// The list box of a SELECT with SIZE above 1 or MULTIPLE (a QListWidget with its vertical scroll
// bar always shown; single or extended selection). Tab, Shift+Tab and Enter post their commands;
// the arrow and page keys move through the list.
class CFormListBox : public CFormWindow {
public:
    // Clears the shared Shift flag.
    CFormListBox(QListWidget* list, platform::win::FontPtr font);

    // A list with single selection: its one selected item. A list with extended selection has
    // none of its own (use IsItemSelected), and setting it does nothing.
    int GetCurrentSelection() const override;
    void SetCurrentSelection(int index) override;
    bool IsItemSelected(int index) const override;
    void SetItemSelected(int index, bool selected) override;
    int GetTopIndex() const override;
    // Scrolls the item to the top, as far as the list scrolls.
    void SetTopIndex(int index) override;
    int GetItemCount() const override;
    std::string GetItemText(int index) const override;
    platform::base::Rect GetItemRect(int index) const override;
    void AddItem(std::string_view label) override;

private:
    bool singleSelection() const;

    QListWidget* list_;
};

} // namespace marvik
