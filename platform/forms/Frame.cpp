/*
 * Wraps a QGroupBox as a control whose caption lives only in the box's title.
 */
#include "platform/forms/Frame.h"

#include <QGroupBox>

namespace platform::forms {

// The unchecked cast relies on the constructor passing a QGroupBox to Control.
static QGroupBox* groupOf(const Control& control)
{
    return static_cast<QGroupBox*>(control.widget());
}

Frame::Frame(Form& form, const QString& name, Control* container)
    : Control(form, name, new QGroupBox, container, false)
{
}

QString Frame::Caption() const
{
    return groupOf(*this)->title();
}

void Frame::setCaption(const QString& caption)
{
    groupOf(*this)->setTitle(caption);
}

} // namespace platform::forms
