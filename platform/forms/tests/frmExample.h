#pragma once

// A small form written the way the program's forms are: controls as members in creation order (a
// frame before the options it holds), handlers named after control and event, wired in the
// constructor, and the Form_ handlers overridden.

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

namespace example {

using namespace platform::forms;

class frmExample : public Form {
public:
    frmExample();

    Label lblCaption { *this, "lblCaption" };
    Image imgLogo { *this, "imgLogo" };
    Frame Frame1 { *this, "Frame1" };
    ControlArray<OptionButton> optMode { *this, "optMode", 3, &Frame1 };
    ControlArray<CheckBox> chkTopic { *this, "chkTopic", 3 };
    TextBox txtCount { *this, "txtCount" };
    CommandButton cmdNext { *this, "cmdNext" };
    CommandButton cmdExit { *this, "cmdExit" };

    // Kept from one loading of the form to the next, like the pickers' last focus.
    static inline QString msLastFocus;
    // What the handlers did, for the test.
    int mode = -1;
    int ticked = 0;
    bool nextClicked = false;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void optMode_Click(int Index);
    void chkTopic_Click(int Index);
    void txtCount_KeyPress(int& KeyAscii);
    void cmdNext_Click();
    void cmdNext_GotFocus();
    void cmdExit_Click();
};

} // namespace example
