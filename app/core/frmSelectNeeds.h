#pragma once

#include "app/core/NotAvailableForm.h"

namespace velmora {

// Placeholder: shown where the program opens the client-needs picker until that form is built.
class frmSelectNeeds : public NotAvailableForm {
public:
    frmSelectNeeds()
        : NotAvailableForm(
            QStringLiteral("frmSelectNeeds"), QStringLiteral("The client-needs picker"))
    {
    }
};

} // namespace velmora
