#pragma once

#include "control/document/windows/CFormEdit.h"

namespace marvik {

// The search line of an ISINDEX. Enter posts a submission and still reaches the control; Tab does
// nothing; the arrow and page keys stay with the control. It has a Ctrl flag of its own for the
// clipboard keys and leaves the shared flags alone.
class CIsIndexEdit : public CFormEdit {
public:
    CIsIndexEdit(QLineEdit* line, platform::win::FontPtr font);

protected:
    bool onKeyDown(int virtualKey) override;
    void onKeyUp(int virtualKey) override;

private:
    bool ctrlDown_ = false;
};

} // namespace marvik
