#pragma once

#include "app/core/HtmlControl.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBuffer.h"

namespace platform::base {
class Error;
}

namespace velmora {

// The study aids after a test: the custom list for the weak topic groups or the complete list,
// built as tagged text in a hidden buffer, written as "studyaids.htm" into the temporary folder
// and shown in the HTML viewer, from which it can be printed. Opened by the results form only, and
// left for the results form or the main menu.
class frmStudyAids : public platform::forms::Form {
public:
    frmStudyAids();

    // Controls in creation order: a later one lies above an earlier one.
    platform::forms::Label lblTestResults { *this, "lblTestResults" };
    platform::forms::Label lblSuggested { *this, "lblSuggested" };
    // The light backdrop just behind the viewer.
    platform::forms::Label Label1 { *this, "Label1" };
    // Hidden until a page is shown.
    HtmlControl QuillonPro1;
    // The list, outside the form and never shown.
    platform::forms::TextBuffer rtfStudyAids { *this, "rtfStudyAids" };
    platform::forms::Label lblLowerMenu { *this, "lblLowerMenu" };
    platform::forms::CommandButton cmdHelp { *this, "cmdHelp" };
    platform::forms::CommandButton cmdPrint { *this, "cmdPrint" };
    platform::forms::CommandButton cmdShowAllStudyAids { *this, "cmdShowAllStudyAids" };
    platform::forms::CommandButton cmdResults { *this, "cmdResults" };
    platform::forms::CommandButton cmdMainMenu { *this, "cmdMainMenu" };

    // Set by every activation; the next focus cmdMainMenu gets only clears it.
    bool bJustActivated = false;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;

private:
    void layOut();
    void wireEvents();
    void ShowStudyAidsPage();
    // After a failure: the default pointer, no please-wait form, the form usable; then the box.
    void recoverFrom(const platform::base::Error& error);
    void cmdPrint_Click();
    void cmdResults_Click();
    void cmdShowAllStudyAids_Click();
    void cmdMainMenu_Click();
    void cmdMainMenu_GotFocus();
};

} // namespace velmora
