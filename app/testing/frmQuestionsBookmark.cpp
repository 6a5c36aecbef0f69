// The question form's Bookmark button: the test in progress saved under a password of the user's
// and left for the main menu, from which it can be resumed.
#include "app/testing/frmQuestions.h"

#include "app/core/BookmarkStore.h"
#include "app/core/Databases.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"
#include "app/core/frmMM.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"

namespace velmora {

using namespace platform::forms;

void frmQuestions::cmdBookmark_Click()
{
    const QString password = AskText(QStringLiteral("Please enter a password for this test."));
    // Blanks alone are no password: nothing could be resumed by them.
    if (IsBlank(password))
        return;
    if (!IsPasswordUnique(password)) {
        ShowNotice(password + QStringLiteral(" is not unique.  Please use a different password."));
        return;
    }
    Screen.setMousePointer(vbHourglass);
    const bool saved = SaveBookmark(password);
    Screen.setMousePointer(vbDefault);
    // A test that could not be saved (the failure shown) goes on as it was.
    if (!saved)
        return;
    ResetSession();
    ShowForm<frmMM>();
    Unload();
}

// Passwords compare as the main menu finds them, without regard to case. A query that fails (its
// failure shown) makes the password count as taken.
bool frmQuestions::IsPasswordUnique(const QString& password)
{
    platform::dao::Recordset rs;
    if (!OpenTestRecordset(
            QStringLiteral("SELECT BookmarkPassword FROM BookmarkInfo WHERE BookmarkPassword = ?"),
            rs, { platform::dao::Value(password.toStdString()) }))
        return false;
    const bool unique = rs.Eof();
    rs.Close();
    return unique;
}

} // namespace velmora
