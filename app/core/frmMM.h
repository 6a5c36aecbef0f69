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

// The main menu, the hub of the program: the user picks a mode and clicks Next. Pretest builds a
// test at once; Review and Test lead into the content selection; Bookmark resumes a bookmarked
// test; Glossary opens the glossary. The program ends from here.
class frmMM : public platform::forms::Form {
public:
    frmMM();

    platform::forms::Image imgLogo { *this, "imgLogo" };
    platform::forms::Label lblCaption { *this, "lblCaption" };
    platform::forms::Label Label2 { *this, "Label2" };
    platform::forms::Frame Frame1 { *this, "Frame1" };
    platform::forms::ControlArray<platform::forms::OptionButton> optTestOptions { *this,
        "optTestOptions", 5, &Frame1 };
    platform::forms::ControlArray<platform::forms::Label> lblDescription { *this, "lblDescription",
        5, &Frame1 };
    platform::forms::Frame frameDebug { *this, "frameDebug" };
    platform::forms::Label lblDebugPrompt { *this, "lblDebugPrompt", &frameDebug };
    platform::forms::TextBox txtNumberOfQs { *this, "txtNumberOfQs", &frameDebug };
    platform::forms::Label lblLowerMenu { *this, "lblLowerMenu" };
    platform::forms::CommandButton cmdHelp { *this, "cmdHelp" };
    platform::forms::CommandButton cmdExit { *this, "cmdExit" };
    platform::forms::CommandButton cmdNext { *this, "cmdNext" };

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;

private:
    void layOut();
    void optTestOptions_Click(int Index);
    void optTestOptions_MouseDown(int Index, int Button, int Shift);
    void cmdNext_Click();
    void cmdExit_Click();
    void commandButton_GotFocus(platform::forms::CommandButton& button);
    // Each returns false where the menu is to stay open.
    bool startPretest();
    bool resumeBookmark();
    int tickedOption() const;
    int pretestLength() const;

    bool activated_ = false;
};

} // namespace velmora
