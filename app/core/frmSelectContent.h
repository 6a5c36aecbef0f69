#pragma once

#include "app/core/NotAvailableForm.h"

namespace velmora {

// Placeholder: shown where the program opens the content selection until that form is built.
class frmSelectContent : public NotAvailableForm {
public:
    frmSelectContent()
        : NotAvailableForm(
            QStringLiteral("frmSelectContent"), QStringLiteral("The content selection"))
    {
    }
};

} // namespace velmora
