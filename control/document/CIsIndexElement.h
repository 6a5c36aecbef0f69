#pragma once

#include "control/document/CFormField.h"

#include <string>

namespace marvik {

// An ISINDEX: a search line of its own, sent as the page's query, never with a FORM.
class CIsIndexElement : public CFormField {
public:
    // The control id of the search line's window, which the control's search command answers to.
    static constexpr int ControlId = 120;

    explicit CIsIndexElement(const ElementArgs& args)
        : CFormField(args, TypeSearchPrompt)
    {
    }

    // The layout sizes the prompt line itself.
    platform::win::Size Measure(platform::win::Dc&) override { return {}; }
    // A search line; it starts empty, whatever the document says.
    void CreateWindow(IFormFieldWindowFactory& factory, QWidget* parent,
        platform::win::FontPtr font, int controlId) override;
    void Reset() override { }
    std::string GetSubmitValue() const override { return {}; }

    std::string prompt = "Search Keywords:";
};

} // namespace marvik
