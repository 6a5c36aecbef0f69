#pragma once

#include "control/document/CFormField.h"

#include <cstdint>
#include <string>

namespace marvik {

// A TEXTAREA: a multi-line edit whose default text is the element's content.
class CTextAreaElement : public CFormField {
public:
    explicit CTextAreaElement(const ElementArgs& args);

    platform::win::Size Measure(platform::win::Dc& dc) override;
    // A multi-line edit that wraps its lines at its width, or with WRAP=OFF scrolls sideways.
    void CreateWindow(IFormFieldWindowFactory& factory, QWidget* parent,
        platform::win::FontPtr font, int controlId) override;

    // Stores the default text back with CR LF line ends before showing it.
    void Reset() override;
    std::string GetSubmitValue() const override;

    std::string defaultText;
    std::int32_t cols = 32;
    std::int32_t rows = 8;
    std::int32_t wrap = 1; // 0 for WRAP=OFF
};

} // namespace marvik
