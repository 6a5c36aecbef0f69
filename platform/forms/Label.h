#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

// A text on the form (lblTitle): Caption wraps within the label's width; BackStyle 0 lets the form
// show through, and setting a BackColor makes it opaque. Raises Click, DblClick and MouseMove.
class Label : public Control {
public:
    Label(Form& form, const QString& name, Control* container = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);
    // vbLeftJustify, vbRightJustify, vbCenter.
    int Alignment() const { return alignment_; }
    void setAlignment(int alignment);
    // 0 transparent, 1 opaque.
    int BackStyle() const;
    void setBackStyle(int style);

    std::function<void()> Click;
    std::function<void()> DblClick;

protected:
    void mouseClicked() override { raise(Click); }
    void mouseDoubleClicked() override { raise(DblClick); }

private:
    int alignment_ = 0;
};

} // namespace platform::forms
