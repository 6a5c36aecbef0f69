#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

namespace velmora {

// Stands in for a form the program does not have yet: it says so plainly and offers the way back
// to the main menu; its close box asks the exit question like every form's.
class NotAvailableForm : public platform::forms::Form {
public:
    NotAvailableForm(const QString& name, const QString& what);

    platform::forms::Label lblNotAvailable { *this, "lblNotAvailable" };
    platform::forms::CommandButton cmdMainMenu { *this, "cmdMainMenu" };

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void cmdMainMenu_Click();
};

} // namespace velmora
