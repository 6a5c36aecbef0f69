#pragma once

#include "app/core/NotAvailableForm.h"

namespace velmora {

// Placeholder: shown where the program opens the client-needs picker for alternate items only until
// that form is built.
class frmSelectNeedsInn : public NotAvailableForm {
public:
    frmSelectNeedsInn()
        : NotAvailableForm(QStringLiteral("frmSelectNeedsInn"),
            QStringLiteral("The client-needs picker for alternate items"))
    {
    }
};

} // namespace velmora
