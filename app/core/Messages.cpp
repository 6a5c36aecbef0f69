/*
 * Wraps the runtime's message and input boxes so that their icons, buttons and title are chosen in
 * one place.
 */
#include "app/core/Messages.h"

#include "platform/base/Error.h"
#include "platform/forms/MsgBox.h"

namespace velmora {

using namespace platform::forms;

QString AppTitle()
{
    return QStringLiteral("PRAVO-RN 5281 - Individual Version");
}

void ShowFailure(const platform::base::Error& error, const QString& title)
{
    MsgBox(QString::fromStdString(error.message()), vbInformation | vbOKOnly, title);
}

void ShowNotice(const QString& text)
{
    MsgBox(text, vbInformation | vbOKOnly, AppTitle());
}

bool AskYesNo(const QString& text)
{
    // Any answer other than vbYes counts as No.
    return MsgBox(text, vbYesNo, AppTitle()) == vbYes;
}

QString AskText(const QString& prompt)
{
    return InputBox(prompt, AppTitle(), QString());
}

} // namespace velmora
