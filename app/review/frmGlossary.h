#pragma once

#include "app/core/HtmlControl.h"
#include "platform/com/ComTypes.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

namespace velmora {

// The glossary: the page "data/glossary.htm" of the program's folder in the HTML viewer, which the
// student browses with the mouse, a hand cursor over links and the paging keys. Each activation
// first writes the definitions page "data/defs.htm" from the glossary table when it is missing,
// then shows the glossary page, clicks into the viewer with the real pointer and parks the pointer
// over the Main Menu button.
class frmGlossary : public platform::forms::Form {
public:
    frmGlossary();

    // Controls in creation order: a later one lies above an earlier one.
    platform::forms::Label lblCaption { *this, "lblCaption" };
    HtmlControl QuillonPro1;
    // Never shown: the pointer is aimed at the places they would occupy, butA over the lower right
    // corner of the viewer, moveMouse over the Main Menu button.
    platform::forms::CommandButton butA { *this, "butA" };
    platform::forms::CommandButton moveMouse { *this, "moveMouse" };
    platform::forms::Label lblLowerMenu { *this, "lblLowerMenu" };
    platform::forms::CommandButton cmdHelp { *this, "cmdHelp" };
    platform::forms::CommandButton cmdMainMenu { *this, "cmdMainMenu" };

protected:
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;

private:
    void layOut();
    void BuildDefinitionsPage();
    void ShowGlossaryPage();
    void clickIntoViewer();
    void cmdMainMenu_Click();
    void cmdMainMenu_GotFocus();
    void QuillonPro1_KeyDown(int& KeyCode, int Shift);
    void QuillonPro1_HyperlinkTransition(bool IsOverLink);

    // The hand over links, loaded at each activation; 0 when the cursor file cannot be read.
    platform::com::OLE_HANDLE hLinkCursor = 0;
    // Set by activation; the next focus of cmdMainMenu only clears it.
    bool bJustActivated = false;
};

} // namespace velmora
