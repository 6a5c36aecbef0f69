#pragma once

#include "app/core/ContentPicker.h"

namespace velmora {

// The picker of nursing-process steps, for both item kinds (the alternate-only choice is the test
// builder's business): one box per step, each carrying its step code in Tag; an entry of the
// selection is a box's index and Tag. No group rules.
class frmSelectProcess : public ContentPicker {
public:
    frmSelectProcess();

    platform::forms::ControlArray<platform::forms::CheckBox> chkNursingProcess { *this,
        "chkNursingProcess", 5 };

private:
    // Kept from one opening of the form to the next.
    static inline QString msLastFocus;
    static inline int miLastCheckIndex = 0;
};

} // namespace velmora
