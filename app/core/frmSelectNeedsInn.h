#pragma once

#include "app/core/ContentPicker.h"

namespace velmora {

// The picker of client-needs categories for alternate items only: the four major categories. It
// writes and reads the client-needs numbering of frmSelectNeeds: a ticked category saves itself
// and its sub-categories; a category shows ticked when its first sub-category is in the selection.
//
// Its boxes are no tab stops, so the focus rules of Select All and Main Menu take the box group
// into the Tab cycle between them, and send an arrow key that leaves the group at either end back
// into it.
class frmSelectNeedsInn : public ContentPicker {
public:
    frmSelectNeedsInn();

    platform::forms::ControlArray<platform::forms::CheckBox> chkClientNeeds { *this,
        "chkClientNeeds", 4 };

protected:
    void restoreEntry(int value) override;
    void saveSelection() override;
    void cmdSelectAll_GotFocus() override;
    void cmdMainMenu_GotFocus() override;

private:
    // Kept from one opening of the form to the next.
    static inline QString msLastFocus;
    static inline int miLastCheckIndex = 0;
};

} // namespace velmora
