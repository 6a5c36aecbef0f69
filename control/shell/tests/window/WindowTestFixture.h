#pragma once

#include "control/shell/tests/window/WindowTesting.h"
#include "testsupport/ControlEventLog.h"
#include "testsupport/TempDir.h"

#include <memory>
#include <string>

class QWidget;

namespace platform::win {
class PrivateEvent;
}

namespace marvik {
class CHtmlPage;
class CPageView;
} // namespace marvik

namespace marvik::testing {

// A control in the test container, its events logged, showing a text file of the test's folder.
class ShownPageTest : public testsupport::TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Navigates to a file of the folder and ticks until the control shows it, loaded.
    CHtmlPage* Show(const std::string& name, const std::string& bytes);
    CHtmlPage* Current() const;
    CPageView* View() const;
    QWidget* Window() const { return container.controlWindow(); }

    // Posts the message to the control window and runs what is posted until it has been handled.
    void Deliver(std::unique_ptr<platform::win::PrivateEvent> event);
    static void RunPosted();

    testsupport::ControlEventLog log;
    WindowControl* control = nullptr;
    testsupport::ControlContainer container;
    CHtmlPage* page = nullptr;
};

} // namespace marvik::testing
