#pragma once

#include "control/document/CFormField.h"

#include <cstdint>
#include <string>

namespace marvik {

// A TEXTAREA: a multi-line edit whose default text is the element's content.
class CTextAreaElement : public CFormField {
public:
    explicit CTextAreaElement(const ElementArgs& args);

    // Stores the default text back with CR LF line ends before showing it.
    void Reset() override;
    std::string GetSubmitValue() const override;

    std::string defaultText;
    std::int32_t cols = 32;
    std::int32_t rows = 8;
    std::int32_t wrap = 1; // 0 for WRAP=OFF
};

} // namespace marvik
