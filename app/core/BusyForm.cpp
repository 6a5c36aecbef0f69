#include "app/core/BusyForm.h"

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

namespace velmora {

BusyForm::BusyForm(platform::forms::Form& form)
    : form_(form)
{
    form_.setEnabled(false);
}

BusyForm::~BusyForm()
{
    form_.setEnabled(true);
    // Disabling took the keyboard focus away; the form still counts its control as focused.
    if (platform::forms::Control* focused = form_.ActiveControl())
        focused->SetFocus();
}

} // namespace velmora
