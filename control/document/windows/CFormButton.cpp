#include "control/document/windows/CFormButton.h"

#include "platform/base/Cp1252.h"
#include "platform/base/WinKeys.h"

#include <QAbstractButton>

namespace marvik {

using namespace platform::base;

CFormButton::CFormButton(QAbstractButton* button, platform::win::FontPtr font)
    : CFormWindow(button, std::move(font))
    , button_(button)
{
    shiftDown = false;
    connect(button_, &QAbstractButton::clicked, this, [this] { postCommand(CommandClicked); });
}

std::string CFormButton::GetText() const
{
    return qstringToCp1252(button_->text());
}

void CFormButton::SetText(std::string_view text)
{
    button_->setText(cp1252ToQString(text));
}

bool CFormButton::onKeyDown(int virtualKey)
{
    // Left and Right do nothing on a button of the page; Qt's would move the focus.
    if (virtualKey == VK_LEFT || virtualKey == VK_RIGHT)
        return true;
    return navigationKeyDown(virtualKey, true);
}

} // namespace marvik
