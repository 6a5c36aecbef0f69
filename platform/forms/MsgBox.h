#pragma once

#include "platform/forms/Constants.h"

#include <QString>

namespace platform::forms {

// Shows a message box through the installed presenter and returns the button pressed. Without a
// title the box carries App.Title(). When the box closes, the control that had the focus gets it
// back and its GotFocus is raised.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// Asks for a line of text like MsgBox; returns the empty text on Cancel.
QString InputBox(const QString& prompt, const QString& title = QString(),
    const QString& defaultText = QString());

} // namespace platform::forms
