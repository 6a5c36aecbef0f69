#pragma once

#include "app/core/NotAvailableForm.h"

namespace velmora {

// Placeholder: shown where the program opens the glossary until that form is built.
class frmGlossary : public NotAvailableForm {
public:
    frmGlossary()
        : NotAvailableForm(QStringLiteral("frmGlossary"), QStringLiteral("The glossary"))
    {
    }
};

} // namespace velmora
