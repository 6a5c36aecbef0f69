#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

// An option button (optAnswer, usually in a ControlArray): the options of one container form a
// group of which at most one is ticked. Click is raised whenever an option becomes ticked, by the
// user (click, arrow keys, access key) or by setValue(true) on an unticked one; unticking by code
// (even every option of the group) raises nothing. Tab reaches only the group's ticked option, or
// every option while none is ticked.
class OptionButton : public Control {
public:
    OptionButton(Form& form, const QString& name, Control* container = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Value() const;
    void setValue(bool value);

    std::function<void()> Click;

protected:
    bool acceptsTab() const override;
};

} // namespace platform::forms
