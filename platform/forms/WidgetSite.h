#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

// Sites a widget made elsewhere (another component's window) on a form, so that it has what every
// control has: Name, Visible, Left/Top/Width/Height in the form's scale, TabIndex, SetFocus, and the
// events GotFocus, LostFocus, MouseMove and the keys. The site owns the widget.
class WidgetSite : public Control {
public:
    WidgetSite(Form& form, const QString& name, QWidget* widget, Control* container = nullptr,
        bool focusable = true);

protected:
    bool takesEnter() const override { return true; }
};

} // namespace platform::forms
