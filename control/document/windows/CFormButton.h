#pragma once

#include "control/document/windows/CFormWindow.h"

class QAbstractButton;

namespace marvik {

// A reset, submit or push button (a QPushButton). A click posts 0; Tab, Shift+Tab, Enter, Up,
// Down and the page keys post their commands, so Enter submits without the button being clicked
// and the arrows scroll the page instead of moving the focus; Left and Right do nothing.
class CFormButton : public CFormWindow {
public:
    // Clears the shared Shift flag.
    CFormButton(QAbstractButton* button, platform::win::FontPtr font);

    // The caption as the window holds it, "&&" for each "&" shown.
    std::string GetText() const override;
    void SetText(std::string_view text) override;

protected:
    bool onKeyDown(int virtualKey) override;

    QAbstractButton* button() const { return button_; }

private:
    QAbstractButton* button_;
};

} // namespace marvik
