#pragma once

#include "app/core/NotAvailableForm.h"

namespace velmora {

// Placeholder: shown where the program opens the question form until that form is built.
class frmQuestions : public NotAvailableForm {
public:
    frmQuestions()
        : NotAvailableForm(QStringLiteral("frmQuestions"), QStringLiteral("The question form"))
    {
    }
};

} // namespace velmora
