#pragma once

#include "app/core/NotAvailableForm.h"

namespace velmora {

// Placeholder: shown where the program opens the nursing-topic picker for alternate items only
// until that form is built.
class frmNursingTopicsInn : public NotAvailableForm {
public:
    frmNursingTopicsInn()
        : NotAvailableForm(QStringLiteral("frmNursingTopicsInn"),
            QStringLiteral("The nursing-topic picker for alternate items"))
    {
    }
};

} // namespace velmora
