#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"

namespace velmora {

// The first step of choosing the content of a Review or Test: by which content the questions are
// picked (nursing topics, nursing-process steps or client-needs categories) and whether the test
// holds both item kinds or alternate items only. Option i stands for content i mod 3, alternate
// items only from 3 on. Next opens the picker of the choice. The form keeps nothing of its own: it
// shows the choice held in the test state whenever it is activated.
class frmSelectContent : public platform::forms::Form {
public:
    frmSelectContent();

    platform::forms::Image imgLogo { *this, "imgLogo" };
    platform::forms::Label Label3 { *this, "Label3" };
    platform::forms::Label Label2 { *this, "Label2" };
    platform::forms::Label lblTestMode { *this, "lblTestMode" };
    platform::forms::Label Label4 { *this, "Label4" };
    platform::forms::Label Label8 { *this, "Label8" };
    platform::forms::ControlArray<platform::forms::OptionButton> optTestContent { *this,
        "optTestContent", 6 };
    platform::forms::ControlArray<platform::forms::Label> lblDescription { *this, "lblDescription",
        6 };
    platform::forms::Label lblInstructions2 { *this, "lblInstructions2" };
    platform::forms::Label lblLowerMenu { *this, "lblLowerMenu" };
    platform::forms::CommandButton cmdHelp { *this, "cmdHelp" };
    platform::forms::CommandButton cmdNext { *this, "cmdNext" };
    platform::forms::CommandButton cmdMainMenu { *this, "cmdMainMenu" };

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;

private:
    void layOut();
    void optTestContent_Click(int Index);
    void cmdNext_Click();
    void cmdMainMenu_Click();
};

} // namespace velmora
