#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

// A hidden text buffer on a form (rtfStudyAids): Text reads back exactly what was written, CR LF
// pairs and all. It draws nothing; its font settings (Control) are kept and change nothing.
class TextBuffer : public Control {
public:
    TextBuffer(Form& form, const QString& name, Control* container = nullptr);

    const QString& Text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

private:
    QString text_;
};

} // namespace platform::forms
