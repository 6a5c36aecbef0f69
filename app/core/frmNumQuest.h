#pragma once

#include "app/core/NotAvailableForm.h"

namespace velmora {

// Placeholder: shown where the program opens the question-count form until that form is built.
class frmNumQuest : public NotAvailableForm {
public:
    frmNumQuest()
        : NotAvailableForm(QStringLiteral("frmNumQuest"), QStringLiteral("The question-count form"))
    {
    }
};

} // namespace velmora
