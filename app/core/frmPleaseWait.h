#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

namespace velmora {

// A small notice shown while a report queries the database.
class frmPleaseWait : public platform::forms::Form {
public:
    frmPleaseWait();

    platform::forms::Label lblPleaseWait { *this, "lblPleaseWait" };

protected:
    void Form_Load() override;
};

} // namespace velmora
