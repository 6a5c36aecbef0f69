#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

namespace velmora {

// Placeholder: shown modally where the question form opens the glossary-term pop-up until that form
// is built. It says so plainly and offers only Close, which returns to the question on screen.
class frmGlossaryTerm : public platform::forms::Form {
public:
    frmGlossaryTerm();

    platform::forms::Label lblNotAvailable { *this, "lblNotAvailable" };
    platform::forms::CommandButton cmdClose { *this, "cmdClose" };

protected:
    void Form_Load() override;
};

} // namespace velmora
