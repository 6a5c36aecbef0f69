#pragma once

#include "app/core/HtmlControl.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

namespace velmora {

// The definition of one glossary term, gsFormParam, in a small window that the question form
// places beside the word clicked and shows modally. Loading finds the term's rows (a term that is
// not there is reported and the pop-up unloads itself before it is shown); activation writes the
// first row as a page "PTA.html" in the temporary folder and shows it, and about a millisecond
// later the timer shows it once more.
class frmGlossaryTerm : public platform::forms::Form {
public:
    frmGlossaryTerm();

    HtmlControl QuillonPro1;
    platform::forms::CommandButton cmdClose { *this, "cmdClose" };
    platform::forms::Timer Timer1 { *this, "Timer1" };

    // Writes the page of the term's first row and has the viewer show it.
    void showTerm();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;

private:
    void Timer1_Timer();

    platform::dao::Recordset rsTerm;
    // The page could not be written: reported once, and not tried again by the timer.
    bool bPageFailed = false;
};

} // namespace velmora
