// The control window's teardown while loads still receive: it waits for the workers only as long
// as they run, drops what they post later, and leaves another control's loads alone. A binary of
// its own runs this under ThreadSanitizer, the mailboxes on a recording seam in place of Qt's
// queue, which is not built for it.
#include "control/load/jobs/LoadStates.h"
#include "control/load/jobs/WorkerEnds.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/tests/LoadJobTesting.h"
#include "control/shell/ControlProcess.h"
#include "control/shell/tests/window/WindowTesting.h"
#include "testsupport/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <thread>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::ControlContainer;
using testsupport::HttpStep;

class ControlTeardownTest : public ::testing::Test {
protected:
    // Declared first: it goes last, after every window that posts to it.
    test::RecordingSeam seam;
    testsupport::ScriptedHttpServer server;

    void SetUp() override
    {
        const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
        server.setScript("/drip.txt",
            { HttpStep::send(head),
                HttpStep::drip(std::string(400000, 'x'), 64, std::chrono::milliseconds(20)) });
    }

    // A control loading the dripped body, with some of it received; its page.
    CHtmlPage* StartLoading(ControlContainer& container, WindowControl*& control)
    {
        ControlContainer::Setup setup;
        setup.creator = InProcessControl(control);
        if (container.create(setup) != S_OK)
            return nullptr;
        control->navigation().Navigate(server.origin() + "/drip.txt", 0, 0, {}, {}, {});
        CHtmlPage* page = control->pageManager().GetTopPage();
        if (!page || !ControlContainer::pumpUntil([&] { return page->GetBytesLoaded() > 0; }))
            return nullptr;
        return page;
    }
};

// A round far longer than the test may take: the wait ends because the worker does.
TEST_F(ControlTeardownTest, TheWindowGoesAsSoonAsItsLoadEnds)
{
    WindowControl* control = nullptr;
    ControlContainer container;
    ASSERT_NE(StartLoading(container, control), nullptr);
    control->SetCloseWaitRound(std::chrono::seconds(60));
    ASSERT_TRUE(control->pageManager().HasRunningWorker());
    const std::uint64_t endsBefore = WorkerEnds::Count();

    QElapsedTimer clock;
    clock.start();
    container.destroy();
    EXPECT_LT(clock.elapsed(), 10000);
    // The round was cut short by the worker's end.
    EXPECT_GT(WorkerEnds::Count(), endsBefore);
    EXPECT_EQ(ControlProcess::WindowCount(), 0);
    EXPECT_FALSE(ControlProcess::HoldsTables());

    // Nothing the worker did after the mailbox closed reached the seam.
    seam.Take();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(seam.Take().empty());
    EXPECT_TRUE(ControlContainer::pumpUntil([&] { return server.openConnections() == 0; }));
}

TEST_F(ControlTeardownTest, DestroyingOneControlLeavesTheOthersLoadRunning)
{
    WindowControl* first = nullptr;
    WindowControl* second = nullptr;
    ControlContainer one;
    ControlContainer two;
    ASSERT_NE(StartLoading(one, first), nullptr);
    CHtmlPage* page = StartLoading(two, second);
    ASSERT_NE(page, nullptr);
    first->SetCloseWaitRound(std::chrono::milliseconds(20));

    one.destroy();
    EXPECT_EQ(ControlProcess::WindowCount(), 1);
    const std::uint64_t received = page->GetBytesLoaded();
    EXPECT_TRUE(ControlContainer::pumpUntil([&] { return page->GetBytesLoaded() > received; }));
    EXPECT_EQ(page->GetState(), StateLoading);

    two.destroy();
    seam.Take();
    EXPECT_EQ(ControlProcess::WindowCount(), 0);
}

} // namespace
} // namespace marvik::testing
