/*
 * Hosts a control in a test container, shows a first text file in it and takes it down after each
 * test. SetUp empties the event log last, so a test reads only what happens after the first page.
 * Show and Deliver both start something and then run the event loop until it has had its effect.
 */
#include "control/shell/tests/window/WindowTestFixture.h"

#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CPageView.h"
#include "platform/win/Mailbox.h"
#include "platform/win/PrivateEvent.h"

#include <QCoreApplication>

namespace marvik::testing {

using testsupport::ControlContainer;

void ShownPageTest::SetUp()
{
    TempDirTest::SetUp();
    ControlContainer::Setup setup;
    setup.creator = InProcessControl(control);
    setup.connectEvents = [this](platform::com::SinkDispatch& sink) { log.attach(sink); };
    ASSERT_EQ(container.create(setup), platform::com::S_OK) << container.failure();
    page = Show("page.txt", "The first page of the folder.");
    ASSERT_NE(page, nullptr);
    // Events still posted must reach the log before it is cleared.
    RunPosted();
    log.clear();
}

void ShownPageTest::TearDown()
{
    // The control goes while its folder still exists.
    container.destroy();
    RunPosted();
    TempDirTest::TearDown();
}

CHtmlPage* ShownPageTest::Show(const std::string& name, const std::string& bytes)
{
    const auto file = writeFile(name, bytes);
    control->navigation().Navigate(FileUrl(file.string()), 0, 0, {}, {}, {});
    // The path is compared because the page before stays current, and done, until the new one
    // replaces it.
    const bool shown = ControlContainer::pumpUntil([&] {
        container.tick();
        const CHtmlPage* current = control->navigation().currentPage();
        return current && current->GetUrl().path == file.string()
            && current->GetState() == StateDone;
    });
    return shown ? Current() : nullptr;
}

CHtmlPage* ShownPageTest::Current() const
{
    return control->navigation().currentPage();
}

CPageView* ShownPageTest::View() const
{
    CHtmlPage* current = Current();
    return current && current->GetFrame() ? current->GetFrame()->GetView() : nullptr;
}

void ShownPageTest::Deliver(std::unique_ptr<platform::win::PrivateEvent> event)
{
    control->GetMailbox()->post(std::move(event));
    RunPosted();
}

void ShownPageTest::RunPosted()
{
    // Handling one message may post another, which a later pass picks up.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace marvik::testing
