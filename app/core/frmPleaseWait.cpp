/*
 * Builds a small notice with one centred line of text; its title is set only in Form_Load, so it
 * is read when the form loads.
 */
#include "app/core/frmPleaseWait.h"

#include "app/core/Messages.h"

namespace velmora {

frmPleaseWait::frmPleaseWait()
    : Form(QStringLiteral("frmPleaseWait"))
{
    setWidth(4800);
    setHeight(1500);
    lblPleaseWait.setCaption(QStringLiteral("Please Wait..."));
    lblPleaseWait.setFontSize(12);
    lblPleaseWait.setAlignment(platform::forms::vbCenter);
    lblPleaseWait.Move(300, 400, 4200, 500);
}

void frmPleaseWait::Form_Load()
{
    setCaption(AppTitle());
}

} // namespace velmora
