#include "app/core/frmSplash.h"

#include "app/core/FormHelpers.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"

#include <QTimer>

namespace velmora {

using namespace platform::forms;

namespace {

constexpr int kSplashMilliseconds = 2000;

} // namespace

// A splash window: the logo alone, with no title bar.
frmSplash::frmSplash()
    : Form(QStringLiteral("frmSplash"))
{
    setBorderStyle(vbBSNone);
    setCaption(QString());
}

void frmSplash::Form_Load()
{
    ShowLogo(*this);
    // The window is the logo's size, in the middle of the screen.
    setWidth(imgLogo.Width());
    setHeight(imgLogo.Height());
    setLeft((Screen.Width() - Width()) / 2);
    setTop((Screen.Height() - Height()) / 2);
}

void frmSplash::Form_Activate()
{
    DoEvents();
    Screen.setMousePointer(vbDefault);
    if (testState().gbDebug) {
        moveOn();
        return;
    }
    if (waiting_)
        return;
    waiting_ = true;
    // A precise timer never fires early, so the menu never comes before the 2000 ms are up; the
    // splash keeps painting meanwhile.
    QTimer::singleShot(kSplashMilliseconds, Qt::PreciseTimer, this, [this] { moveOn(); });
}

void frmSplash::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    if (UnloadMode == vbFormControlMenu)
        Cancel = 1;
}

void frmSplash::moveOn()
{
    if (!IsLoaded())
        return;
    LoadForm<frmMM>();
    Unload();
}

} // namespace velmora
