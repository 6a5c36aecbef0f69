#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"

namespace velmora {

// The debug jump list of the question form: every key of the question bank, sorted, an alternate
// item's with its kind after a blank ("012003 N2"). The entry last clicked or selected stays in
// gsFormParam when the form closes, whichever way it closes; the question form, which shows it
// modally, jumps to it.
class frmGoTo : public platform::forms::Form {
public:
    frmGoTo();

    platform::forms::ListBox lstGoTo { *this, "lstGoTo" };
    platform::forms::CommandButton cmdClose { *this, "cmdClose" };

protected:
    void Form_Load() override;

private:
    void lstGoTo_Click();
    void lstGoTo_DblClick();
    void lstGoTo_KeyDown(int& KeyCode, int Shift);
    void cmdClose_Click();
};

} // namespace velmora
