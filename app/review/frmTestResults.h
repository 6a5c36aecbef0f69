#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/RichTextView.h"

namespace velmora {

// The screen after a finished test: the title, the score line and the results report, and the
// ways on (review all or only the incorrect questions, the custom or the complete study-aid list,
// printing, help, the main menu). Every showing loads it afresh, so the report is rebuilt from
// the test state each time.
class frmTestResults : public platform::forms::Form {
public:
    frmTestResults();

    // Controls in creation order: the strip behind the buttons lies below them.
    platform::forms::Label lblTestResults { *this, "lblTestResults" };
    platform::forms::Label lblResultsOutOF { *this, "lblResultsOutOF" };
    platform::forms::RichTextView txtResults { *this, "txtResults" };
    platform::forms::Label lblLowerMenu { *this, "lblLowerMenu" };
    platform::forms::CommandButton cmdHelp { *this, "cmdHelp" };
    platform::forms::CommandButton cmdPrint { *this, "cmdPrint" };
    platform::forms::CommandButton cmdStudyAids { *this, "cmdStudyAids" };
    platform::forms::CommandButton cmdShowAllStudyAids { *this, "cmdShowAllStudyAids" };
    platform::forms::CommandButton cmdReviewIncorrect { *this, "cmdReviewIncorrect" };
    platform::forms::CommandButton cmdReviewAll { *this, "cmdReviewAll" };
    platform::forms::CommandButton cmdMainMenu { *this, "cmdMainMenu" };

    // Set by every activation; the next focus cmdMainMenu gets only clears it.
    bool bJustActivated = false;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;

private:
    void layOut();
    void wireEvents();
    void startReview(bool incorrectOnly);
    void openStudyAids(bool showAll);
    void cmdReviewAll_Click();
    void cmdReviewIncorrect_Click();
    void cmdStudyAids_Click();
    void cmdShowAllStudyAids_Click();
    void cmdPrint_Click();
    void cmdMainMenu_Click();
    void cmdMainMenu_GotFocus();
    // Prints the heading and every page of the report on the printer, ending the job.
    void printResults();
    void selectWholeReport();

    // A print job runs: the close box asks nothing meanwhile.
    bool printing_ = false;
};

} // namespace velmora
