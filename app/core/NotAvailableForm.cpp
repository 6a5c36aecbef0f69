/*
 * Shows a page that says a named feature is not available yet, with a main menu button as its one
 * control besides the text.
 */
#include "app/core/NotAvailableForm.h"

#include "app/core/FormHelpers.h"
#include "app/core/Messages.h"
#include "app/core/modLibrary.h"

namespace velmora {

using namespace platform::forms;

NotAvailableForm::NotAvailableForm(const QString& name, const QString& what)
    : Form(name)
{
    // Must equal the design size in FormHelpers.cpp, by which FormSetup centres the form.
    setWidth(12090);
    setHeight(8700);
    lblNotAvailable.setCaption(what + QStringLiteral(" is not available yet."));
    lblNotAvailable.setFontSize(14);
    lblNotAvailable.Move(1200, 3000, 9600, 800);
    cmdMainMenu.setCaption(QStringLiteral("&Main Menu"));
    cmdMainMenu.Move(600, 7800, 1600, 500);
    cmdMainMenu.Click = [this] { cmdMainMenu_Click(); };
    cmdMainMenu.GotFocus = [this] { HighlightCommandButton(*this, &cmdMainMenu, false); };
}

void NotAvailableForm::Form_Load()
{
    setCaption(AppTitle());
    FormSetup(*this);
}

void NotAvailableForm::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    AskExitOnClose(Cancel, UnloadMode);
}

void NotAvailableForm::cmdMainMenu_Click()
{
    // The form stays open unless ConfirmMainMenu returns true.
    if (ConfirmMainMenu())
        Unload();
}

} // namespace velmora
