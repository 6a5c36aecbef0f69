#pragma once

#include "control/document/windows/CFormButton.h"

namespace marvik {

// A check box (a QCheckBox, which checks and clears itself when clicked) or a radio button (a
// ManualRadioButton, which the page checks). Keys as any button. Gaining or losing the focus
// repaints the page 3 pixels around the button, where the page draws its own focus frame.
class CFormCheckButton : public CFormButton {
public:
    CFormCheckButton(QAbstractButton* button, platform::win::FontPtr font);

    bool IsChecked() const override;
    void SetChecked(bool checked) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void repaintSurroundings();
};

} // namespace marvik
