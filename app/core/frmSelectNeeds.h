#pragma once

#include "app/core/ContentPicker.h"

namespace velmora {

// The picker of client-needs categories when both item kinds are wanted: the four major
// categories, two of them (boxes 0 and 5) as headings with their sub-categories under them. The
// entries use the client-needs numbering shared with frmSelectNeedsInn (values 0 to 13, a major
// category's value with a blank code); a box saves its own entries, a heading its whole group.
//
// Group rules as on frmNursingTopics: a heading sets its sub-categories to its own state, a change
// of a sub-category unticks its heading.
class frmSelectNeeds : public ContentPicker {
public:
    frmSelectNeeds();

    platform::forms::ControlArray<platform::forms::CheckBox> chkClientNeeds { *this,
        "chkClientNeeds", 10 };

protected:
    void checkBox_Click(int Index) override;
    void restoreEntry(int value) override;
    void saveSelection() override;
    void cmdSelectAll_Click() override;

private:
    void setBoxes(int first, int last, int value);

    // Set while the group rules change boxes, whose own changes then pass unhandled.
    bool mbBusy = false;

    // Kept from one opening of the form to the next.
    static inline QString msLastFocus;
    static inline int miLastCheckIndex = 0;
};

} // namespace velmora
