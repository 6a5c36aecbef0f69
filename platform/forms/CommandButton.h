#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

// A push button (cmdNext): Caption with an "&" access key, the Selected look (a 1-pixel dark frame
// inside the button's edge) and ForeColor for the highlight that follows the focus; a disabled
// button shows its caption in the disabled colour whatever its ForeColor. Raises Click (mouse,
// Space, Enter, access key, or setValue(true) by code), GotFocus and MouseMove. The form clicks its
// enabled Default button on an Enter that the focused control does not take, and its Cancel button
// on Escape.
class CommandButton : public Control {
public:
    CommandButton(Form& form, const QString& name, Control* container = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Selected() const;
    void setSelected(bool selected);
    bool Default() const { return default_; }
    void setDefault(bool on) { default_ = on; }
    bool Cancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; }
    // Setting Value to true clicks the button.
    void setValue(bool value);

    std::function<void()> Click;

protected:
    bool arrowsMoveFocus() const override { return true; }

private:
    bool default_ = false;
    bool cancel_ = false;
};

} // namespace platform::forms
