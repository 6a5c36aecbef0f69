#pragma once

#include "app/core/ContentPicker.h"

namespace velmora {

// The picker of nursing topics when both item kinds are wanted: the 29 chapters under their five
// group headings, in two columns. A chapter's box carries its chapter code in Tag, a heading none;
// an entry of the selection is a box's index and Tag, so a ticked heading is saved as an entry of
// its own (a blank code, which selects nothing) before its chapters.
//
// Group rules: a heading sets its chapters to its own state; a change of a chapter unticks its
// heading, so ticking every chapter of a group one by one leaves the heading unticked.
class frmNursingTopics : public ContentPicker {
public:
    frmNursingTopics();

    platform::forms::ControlArray<platform::forms::CheckBox> chkTopic { *this, "chkTopic", 34 };

protected:
    void checkBox_Click(int Index) override;

private:
    // Set while the group rules change boxes, whose own changes then pass unhandled.
    bool mbBusy = false;

    // Kept from one opening of the form to the next.
    static inline QString msLastFocus;
    static inline int miLastCheckIndex = 0;
};

} // namespace velmora
