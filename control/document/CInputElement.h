#pragma once

#include "control/document/CFormField.h"
#include "control/document/CImageElement.h"

#include <cstdint>
#include <string>

namespace marvik {

// An INPUT of any TYPE: check box, hidden field, image button, password or text line, radio
// button, reset, submit or push button. Text until TYPE says otherwise.
class CInputElement : public CFormField {
public:
    explicit CInputElement(const ElementArgs& args);

    platform::win::Size Measure(platform::win::Dc& dc) override;
    // Hidden fields never get a window, image buttons only a control number.
    bool NeedsWindow() const override;
    // A button takes its caption as its VALUE and shows it with every "&" doubled, since the
    // window would read "&" as the mark of an access key.
    void CreateWindow(IFormFieldWindowFactory& factory, QWidget* parent,
        platform::win::FontPtr font, int controlId) override;
    int GetControlId() const override;
    void Reset() override;
    std::string GetSubmitValue() const override;

    // What a button shows: VALUE, or "Reset" or "Submit" when it is empty. A submit button's
    // window takes this as its VALUE, so it is also what the button sends as submitter.
    std::string GetButtonCaption() const;

    std::int32_t imageAlignment = CImageElement::ImageAlignBottom; // image buttons
    std::string value;
    std::string src; // image buttons
    std::int32_t size = 0; // an image button keeps its control number here, given by the layout
    std::int32_t maxLength = 0;
    std::int32_t checked = 0;

private:
    bool isChecked() const;
};

} // namespace marvik
