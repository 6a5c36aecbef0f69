/*
 * Gives the buffer a plain QWidget that takes no focus.
 */
#include "platform/forms/TextBuffer.h"

#include <QWidget>

namespace platform::forms {

TextBuffer::TextBuffer(Form& form, const QString& name, Control* container)
    : Control(form, name, new QWidget, container, false)
{
}

} // namespace platform::forms
