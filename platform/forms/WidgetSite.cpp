/*
 * Hands the ready-made widget to Control, with the caller's choice of focusability.
 */
#include "platform/forms/WidgetSite.h"

namespace platform::forms {

WidgetSite::WidgetSite(
    Form& form, const QString& name, QWidget* widget, Control* container, bool focusable)
    : Control(form, name, widget, container, focusable)
{
}

} // namespace platform::forms
