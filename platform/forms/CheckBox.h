#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

// A check box (chkTopic, usually in a ControlArray): Value vbUnchecked, vbChecked or vbGrayed.
// Every change of Value raises Click, whether the user or the program made it (during Form_Load
// too); setting the value it already has raises nothing.
class CheckBox : public Control {
public:
    CheckBox(Form& form, const QString& name, Control* container = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);
    int Value() const;
    void setValue(int value);

    std::function<void()> Click;

protected:
    bool arrowsMoveFocus() const override { return true; }
};

} // namespace platform::forms
