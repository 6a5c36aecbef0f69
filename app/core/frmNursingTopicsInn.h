#pragma once

#include "app/core/ContentPicker.h"

namespace velmora {

// The picker of nursing topics for alternate items only: one box per group of chapters. It writes
// and reads the same topic numbering as frmNursingTopics (an entry is the index of that form's
// box): a ticked group saves its heading and every chapter; a group shows ticked when its first
// chapter is in the selection.
class frmNursingTopicsInn : public ContentPicker {
public:
    frmNursingTopicsInn();

    platform::forms::ControlArray<platform::forms::CheckBox> chkTopic { *this, "chkTopic", 5 };

protected:
    void restoreEntry(int value) override;
    void saveSelection() override;

private:
    // Kept from one opening of the form to the next.
    static inline QString msLastFocus;
    static inline int miLastCheckIndex = 0;
};

} // namespace velmora
