/*
 * Swaps the runtime's process-wide message, help, screen and quit hooks for test ones before each
 * test and takes them out afterwards. The hooks refer to members of the fixture, so they must be
 * removed before it is destroyed.
 */
#include "testsupport/FormsTest.h"

#include "platform/forms/Application.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Forms.h"
#include "platform/forms/KeyState.h"
#include "platform/forms/Screen.h"

#include <QCoreApplication>
#include <QEvent>

namespace testsupport {

using namespace platform::forms;

void FormsTest::SetUp()
{
    setMessagePresenter(&presenter);
    setHelpLauncher(&help);
    Screen.setSizeForTesting(1024, 768);
    App.setQuitAction([this] { ++quitRequests; });
}

void FormsTest::TearDown()
{
    // Runs while the counting quit action and the scripted presenter are still installed, so
    // ending the program here cannot reach the real ones.
    if (Forms.Count() > 0)
        End();
    App.resetAfterEnd();
    App.setQuitAction(nullptr);
    destroyUnloaded();
    Screen.setMousePointer(vbDefault);
    Screen.setMouseIcon(Picture());
    Screen.setSizeForTesting(0, 0);
    ResetKeyState();
    setMessagePresenter(nullptr);
    setHelpLauncher(nullptr);
    EXPECT_EQ(presenter.unusedAnswers(), 0) << "answers were queued for boxes that never came";
}

void FormsTest::destroyUnloaded()
{
    // The null receiver means any object, and the type limits delivery to pending deletions; other
    // posted events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testsupport
