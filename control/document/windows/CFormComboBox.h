#pragma once

#include "control/document/windows/CFormWindow.h"

class QComboBox;

namespace marvik {

// The drop-down list of a SELECT (a non-editable QComboBox). Tab, Shift+Tab and Enter post their
// commands; the arrow keys change the choice. Its open list shows as many lines as the height the
// SELECT measured allows: one per option, at most eight.
class CFormComboBox : public CFormWindow {
public:
    // Clears the shared Shift flag.
    CFormComboBox(QComboBox* combo, platform::win::FontPtr font);

    std::string GetText() const override;
    int GetCurrentSelection() const override;
    void SetCurrentSelection(int index) override;
    void AddItem(std::string_view label) override;
    void SetDropDownHeight(int height) override;

    int GetDropDownHeight() const { return dropDownHeight_; }

private:
    QComboBox* combo_;
    int dropDownHeight_ = 0;
};

} // namespace marvik
