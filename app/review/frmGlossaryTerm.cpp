/*
 * Looks a term up once, keeps the open recordset in rsTerm and turns its first row into an HTML
 * file that the viewer loads. Form_Load has to find a row before showTerm runs, because showTerm
 * reads the row without checking for one. Activation and the timer share showTerm, and bPageFailed
 * tells activation whether to start the timer at all.
 */
#include "app/review/frmGlossaryTerm.h"

#include "app/core/Databases.h"
#include "app/core/FormHelpers.h"
#include "app/core/HtmlControlSavedValues.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/review/PageFile.h"
#include "platform/base/Error.h"
#include "platform/base/TempFolder.h"
#include "platform/forms/Application.h"
#include "platform/forms/Screen.h"

namespace velmora {

using namespace platform::forms;

namespace {

// Passes of pending events while the term's page loads.
constexpr int kPassesForThePage = 1000;

QString field(const platform::dao::Recordset& rs, const char* name)
{
    return QString::fromStdString(rs.Fields(name).text());
}

} // namespace

frmGlossaryTerm::frmGlossaryTerm()
    : Form(QStringLiteral("frmGlossaryTerm"))
    , QuillonPro1(*this, QStringLiteral("QuillonPro1"), GlossaryTermControlValues())
{
    // A pop-up that is not resized: no maximise button, and Escape closes it as Close does.
    setBorderStyle(vbFixedDialog);
    setWidth(7275);
    setHeight(1830);
    QuillonPro1.Move(30, 30, 7230, 1470);
    cmdClose.setCaption(QStringLiteral("&Close"));
    cmdClose.Move(6585, 1530, 645, 225);
    cmdClose.setCancel(true);
    cmdClose.Click = [this] { Unload(); };
    cmdClose.MouseMove = [](int, int, float, float) { SetHandCursor(QStringLiteral("on")); };
    Timer1.Tick = [this] { Timer1_Timer(); };
}

// The term is a bound parameter: quotes of either kind are found like any character, and the
// column compares without regard to case, as the question form's look-up does.
void frmGlossaryTerm::Form_Load()
{
    setCaption(AppTitle());
    const QString& term = testState().gsFormParam;
    // A result of 0 leaves no recordset to ask for Eof, so the form unloads and returns at once.
    if (!OpenQuestionRecordset(QStringLiteral("SELECT * from glossary WHERE GlossaryWord = ?"),
            rsTerm, { platform::dao::Value(term.toStdString()) })) {
        Unload();
        return;
    }
    if (rsTerm.Eof()) {
        ShowNotice(
            QStringLiteral("The glossary term '") + term + QStringLiteral("' cannot be found."));
        Unload();
    }
}

void frmGlossaryTerm::Form_Activate()
{
    // showTerm has to come first because it sets bPageFailed; the interval becomes 1 only after a
    // page was written.
    showTerm();
    if (!bPageFailed)
        Timer1.setInterval(1);
}

void frmGlossaryTerm::Timer1_Timer()
{
    showTerm();
    // Interval 0 stops the timer, which would otherwise tick again and rewrite the page.
    Timer1.setInterval(0);
}

void frmGlossaryTerm::Form_MouseMove(int, int, float, float)
{
    SetHandCursor(QStringLiteral("off"));
}

void frmGlossaryTerm::showTerm()
{
    Screen.setMousePointer(vbHourglass);
    // The same recordset serves activation and the timer, so each call goes back to the first row;
    // further rows for the term are not shown.
    rsTerm.MoveFirst();
    const QString page = QStringLiteral("<html><head></head><body><font face=\"Arial\" size=\"3\">"
                                        "<P ALIGN='left'><FONT FACE='arial' SIZE='2'><b>")
        + field(rsTerm, "GlossaryWord")
        + QStringLiteral("</b></FONT><br><FONT FACE='arial' SIZE='2' COLOR='#003366'>")
        + field(rsTerm, "Definition") + QStringLiteral("</FONT></P></font></body></html>");

    std::filesystem::path path;
    try {
        path = platform::base::privateTempFolder() / "PTA.html";
        WritePageFile(path, page);
    } catch (const platform::base::Error& error) {
        // The flag and the stopped timer come before the box, so no tick retries the write while
        // the box is open.
        bPageFailed = true;
        Timer1.setInterval(0);
        Screen.setMousePointer(vbDefault);
        ShowFailure(error, AppTitle());
        return;
    }
    ShowPageFile(QuillonPro1, path);
    // Close can be clicked during these passes; IsLoaded then ends the loop early.
    for (int pass = 0; pass < kPassesForThePage && IsLoaded(); ++pass)
        DoEvents();
    Screen.setMousePointer(vbDefault);
}

} // namespace velmora
