#pragma once

#include "testsupport/RecordingHelpLauncher.h"
#include "testsupport/ScriptedPresenter.h"

#include <gtest/gtest.h>

namespace testsupport {

// A fixture for tests that run forms offscreen: the scripted presenter and a recording help
// launcher are installed, the screen is 1024 x 768 pixels, and the end of the program is counted
// instead of leaving the event loop. Afterwards every form still loaded is taken away and
// destroyed, the runtime is usable again, and a queued answer no box used fails the test.
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Destroys the forms that were unloaded (their destruction waits for the event loop).
    static void destroyUnloaded();

    ScriptedPresenter presenter;
    RecordingHelpLauncher help;
    // How often the program asked to stop (last form unloaded, or End).
    int quitRequests = 0;
};

} // namespace testsupport
