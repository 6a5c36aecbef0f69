#pragma once

#include "app/core/NotAvailableForm.h"

namespace velmora {

// Placeholder: shown where the results form opens the study-aid list until that form is built.
class frmStudyAids : public NotAvailableForm {
public:
    frmStudyAids()
        : NotAvailableForm(QStringLiteral("frmStudyAids"), QStringLiteral("The study aids list"))
    {
    }
};

} // namespace velmora
