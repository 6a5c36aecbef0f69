#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

namespace velmora {

// The last step of choosing a Review or Test: how many of the questions that match the selection
// the test takes (75, 150, 265, all of them, or a number of the student's own). Next builds the
// test and opens the question form; Previous goes back to the picker. The options are rebuilt from
// the count of matching questions each time the form is loaded; the choice lives only in the test
// state's question count.
//
// In debug mode a tester can preset an own number with a click on the invisible Label1, and with
// Shift held while pressing on the own-number option open the frame that forces one question of
// the built test.
class frmNumQuest : public platform::forms::Form {
public:
    frmNumQuest();

    platform::forms::Image imgLogo { *this, "imgLogo" };
    platform::forms::Label Label3 { *this, "Label3" };
    platform::forms::Label lblTestMode { *this, "lblTestMode" };
    platform::forms::Label lblInstructions1 { *this, "lblInstructions1" };
    platform::forms::Label lblLightYellow { *this, "lblLightYellow" };
    platform::forms::ControlArray<platform::forms::OptionButton> optQuesNum { *this, "optQuesNum",
        5 };
    platform::forms::TextBox txtQuesNum { *this, "txtQuesNum" };
    platform::forms::Label Label1 { *this, "Label1" };
    platform::forms::Frame frameDebug { *this, "frameDebug" };
    platform::forms::Label lblDebugPrompt { *this, "lblDebugPrompt", &frameDebug };
    platform::forms::TextBox txtQNum { *this, "txtQNum", &frameDebug };
    platform::forms::Label Label4 { *this, "Label4", &frameDebug };
    platform::forms::Label Label2 { *this, "Label2", &frameDebug };
    platform::forms::TextBox txtQID { *this, "txtQID", &frameDebug };
    platform::forms::Label Label5 { *this, "Label5", &frameDebug };
    platform::forms::Label lblLowerMenu { *this, "lblLowerMenu" };
    platform::forms::CommandButton cmdHelp { *this, "cmdHelp" };
    platform::forms::CommandButton cmdPrevious { *this, "cmdPrevious" };
    platform::forms::CommandButton cmdNext { *this, "cmdNext" };
    platform::forms::CommandButton cmdMainMenu { *this, "cmdMainMenu" };

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;

private:
    void layOut();
    void setOptions(int available);
    void optQuesNum_Click(int Index);
    void optQuesNum_MouseDown(int Index, int Shift);
    void txtQuesNum_KeyPress(int& KeyAscii);
    bool checkOwnNumber();
    void forceQuestion();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdMainMenu_Click();
    void Label1_Click();
};

} // namespace velmora
