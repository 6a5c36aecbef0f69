/*
 * Builds a small notice with fixed positions in the constructor and sets its title to the
 * program's on load; the one command wired here, Close, simply unloads the form.
 */
#include "app/core/frmGlossaryTerm.h"

#include "app/core/Messages.h"

namespace velmora {

frmGlossaryTerm::frmGlossaryTerm()
    : Form(QStringLiteral("frmGlossaryTerm"))
{
    setWidth(7275);
    setHeight(1830);
    lblNotAvailable.setCaption(QStringLiteral("The glossary term is not available yet."));
    lblNotAvailable.setFontSize(12);
    lblNotAvailable.Move(300, 500, 6600, 500);
    cmdClose.setCaption(QStringLiteral("&Close"));
    cmdClose.Move(6585, 1530, 645, 225);
    cmdClose.Click = [this] { Unload(); };
}

void frmGlossaryTerm::Form_Load()
{
    setCaption(AppTitle());
}

} // namespace velmora
