#pragma once

#include "app/core/NotAvailableForm.h"

namespace velmora {

// Placeholder: shown where the program opens the nursing-topic picker until that form is built.
class frmNursingTopics : public NotAvailableForm {
public:
    frmNursingTopics()
        : NotAvailableForm(
            QStringLiteral("frmNursingTopics"), QStringLiteral("The nursing-topic picker"))
    {
    }
};

} // namespace velmora
