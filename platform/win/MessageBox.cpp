/*
 * Converts text and caption to QString and hands the box to the current presenter, whose answer is
 * returned unchanged.
 */
#include "platform/win/MessageBox.h"

#include "platform/base/Cp1252.h"
#include "platform/win/MessageBoxPresenter.h"

#include <QString>

namespace platform::win {

int messageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned style)
{
    return messageBoxPresenter().show(
        owner, base::cp1252ToQString(text), base::cp1252ToQString(caption), style);
}

} // namespace platform::win
