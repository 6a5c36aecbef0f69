/*
 * Starts the program, routes every exit question through the main menu and displays pages in an
 * HTML control. Main opens the databases before any form appears; ConfirmExit and ConfirmMainMenu
 * then record the user's answer in the shared test state before they show the menu.
 * ShowHtmlInControl runs events while it waits, so forms can close under it, and it checks for
 * that after each wait before touching the control again.
 */
#include "app/core/modLibrary.h"

#include "app/core/Databases.h"
#include "app/core/HtmlControl.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/frmSplash.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Error.h"
#include "platform/base/FileUrl.h"
#include "platform/base/ProgramFolder.h"
#include "platform/com/LateBound.h"
#include "platform/forms/ActiveXSite.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace velmora {

using namespace platform::forms;
namespace com = platform::com;

namespace {

constexpr int kEventPassesBeforeNavigate = 1000;
// How long one pause of the wait for a page lasts at most when no event arrives.
constexpr std::chrono::milliseconds kLoadPollInterval { 10 };

std::chrono::milliseconds pageLoadTimeLimit = kPageLoadTimeLimit;

void writePageFile(const std::filesystem::path& file, const QString& html)
{
    const std::string bytes = platform::base::qstringToCp1252(html);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check also catches a failure that shows only when the buffered bytes are
    // flushed; a file that did not open ends in the same error.
    out.close();
    if (!out)
        throw platform::base::Error(75, "Path/File access error");
}

// Lets pending events run; when none is pending, waits for one at most the interval.
void waitForEvents()
{
    // Without this timer, WaitForMoreEvents could block for as long as no event arrives, and the
    // caller's time limit would not be tested. Being local, the timer stops when the function
    // returns.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(kLoadPollInterval);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// A load state that no more waiting will change: loaded, failed, cancelled, or nothing loading.
bool loadEnded(int status)
{
    return status == PageIsLoaded || status == PageLoadFailed || status == PageLoadCanceled
        || status == PageIsNotInCache;
}

com::DISPID dispidOf(com::IDispatch* control, std::u16string_view name, std::string_view member)
{
    com::DISPID id = com::DISPID_UNKNOWN;
    RaiseIfFailed(com::dispidOfName(control, name, &id), member);
    return id;
}

int readLoadStatus(com::IDispatch* control, com::DISPID loadStatus)
{
    com::Variant status;
    RaiseIfFailed(com::invokeMethod(control, loadStatus, {}, &status), "LoadStatus");
    // The conversion accepts a control that reports its status in another numeric type.
    if (com::FAILED(status.changeType(com::VT_I4)))
        throw platform::base::Error(13, "Type mismatch");
    return status.lVal;
}

} // namespace

bool Main()
{
    TestState& s = testState();
    // Only the presence of the file counts; its content is not read.
    s.gbDebug = std::filesystem::exists(platform::base::programFolder() / "debug.txt");
    if (!OpenDatabases())
        return false;
    // Registered only after a successful opening, so the early return above leaves nothing to
    // close.
    App.OnEnd([] { CloseDatabases(); });
    ClearSelections(s);

    // Modal, so the call returns only when the splash has closed and the main menu does not appear
    // over it.
    ShowForm<frmSplash>(vbModal);
    ShowForm<frmMM>();
    DoEvents();
    return true;
}

void ConfirmExit()
{
    TestState& s = testState();
    s.gbSkipHighlight = true;
    if (!AskYesNo(QStringLiteral("           Are you sure you want to exit?")))
        return;
    // Must be set before the menu is shown, since the menu ends the program on this flag.
    s.gbExiting = true;
    ShowForm<frmMM>();
}

void AskExitOnClose(int& Cancel, int UnloadMode)
{
    if (UnloadMode != vbFormControlMenu)
        return;
    ConfirmExit();
    // Set whatever the answer was: on Yes the ending goes through the main menu, not through this
    // close.
    Cancel = 1;
}

bool ConfirmMainMenu()
{
    testState().gbSkipHighlight = true;
    if (!AskYesNo(QStringLiteral("Are you sure you want to return to the Main Menu?")))
        return false;
    ResetSession();
    ShowForm<frmMM>();
    return true;
}

void ShowHtmlInControl(const QString& html, ActiveXSite& htmlControl)
{
    const std::filesystem::path file = platform::base::programFolder() / "temp.html";
    writePageFile(file, html);
    // The site goes with its form, which a handler may unload while events run here.
    QPointer<QWidget> site = htmlControl.widget();
    // The order matters: once the widget is destroyed the first test is true, and the other two,
    // which use htmlControl, are skipped.
    auto siteGone
        = [&] { return !site || !htmlControl.Parent().IsLoaded() || !htmlControl.Live(); };
    for (int pass = 0; pass < kEventPassesBeforeNavigate; ++pass)
        DoEvents();
    if (siteGone())
        return;

    const com::ComPtr<com::IDispatch> control(htmlControl.Object());
    const com::DISPID navigate = dispidOf(control.get(), u"Navigate", "Navigate");
    const QString url = QString::fromStdString(platform::base::fileUrlFromPath(file.string()));
    // The control receives the full Unicode text, so a character that became "?" in the file is
    // still intact here.
    RaiseIfFailed(
        com::invokeMethod(control.get(), navigate,
            { com::Variant::text(url.toStdU16String()), com::Variant::i4(NavCreateFromText),
                com::Variant::i4(0), com::Variant::text(u""),
                com::Variant::text(html.toStdU16String()), com::Variant::text(u"") }),
        "Navigate");
    if (siteGone())
        return;

    const com::DISPID loadStatus = dispidOf(control.get(), u"LoadStatus", "LoadStatus");
    const auto started = std::chrono::steady_clock::now();
    // The status is read before the clock, so it is read at least once. Running out of time ends
    // the wait quietly, just as a loaded page does.
    while (!loadEnded(readLoadStatus(control.get(), loadStatus))
        && std::chrono::steady_clock::now() - started < pageLoadTimeLimit) {
        waitForEvents();
        if (siteGone())
            return;
    }
}

void SetPageLoadTimeLimit(std::chrono::milliseconds limit)
{
    // A negative limit restores the default just as 0 does.
    pageLoadTimeLimit = limit.count() > 0 ? limit : kPageLoadTimeLimit;
}

} // namespace velmora
