#pragma once

#include "control/document/CFormField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace marvik {

// A SELECT: a drop-down list (type 9), or a list box (type 10) when SIZE is above 1 or MULTIPLE
// is set. The builder fills the option lists, one entry per OPTION in document order in each.
class CSelectElement : public CFormField {
public:
    explicit CSelectElement(const ElementArgs& args);

    // Also sets a drop-down list's open height: a line for each option and one more, at most
    // nine lines.
    platform::win::Size Measure(platform::win::Dc& dc) override;
    // Chooses the type, then makes a drop-down list or list box with the option labels, out of
    // view until the layout places it.
    void CreateWindow(IFormFieldWindowFactory& factory, QWidget* parent,
        platform::win::FontPtr font, int controlId) override;
    void Reset() override;
    std::string GetSubmitValue() const override;

    // Decides the type as the window is made: SIZE below 1 becomes 1, then the type follows SIZE
    // and MULTIPLE.
    void ChooseWindowType();
    int GetOptionCount() const { return static_cast<int>(optionValues.size()); }
    // VALUE, or the label when the OPTION had no VALUE attribute; an explicit empty VALUE stays.
    std::string GetOptionValue(int index) const;

    std::vector<std::string> optionValues;
    std::vector<std::string> optionLabels;
    std::vector<std::uint16_t> selectedFlags;
    std::vector<std::uint16_t> hasValueFlags;
    std::int32_t size = 1;
    std::int32_t multiple = 0;
    std::int32_t optionLabelIndex = 0; // the current OPTION's label holder; 0 = none

private:
    bool isFlagged(int index) const;
    int currentType() const;
    std::vector<int> defaultSelection() const;
    std::vector<int> windowSelection() const;
};

} // namespace marvik
