// Shutting a page cache down while a worker still loads one of its pages; built into the
// AddressSanitizer and the ThreadSanitizer binaries, each with a suite of its own name.
#include "control/load/tests/PageManagerTesting.h"

#include <QPointer>

#ifndef MANAGER_SHUTDOWN_SUITE
#define MANAGER_SHUTDOWN_SUITE PageManagerShutdown
#endif

namespace marvik::test {
namespace {

using testsupport::HttpStep;

class MANAGER_SHUTDOWN_SUITE : public PageManagerTest {
protected:
    // A page whose body drips in a byte at a time, far longer than any test runs.
    std::string Dripping(const std::string& path)
    {
        server.setScript(path,
            { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"),
                HttpStep::drip(std::string(4000, 'x'), 1, std::chrono::milliseconds(50)) });
        return At("web.test", path);
    }
};

TEST_F(MANAGER_SHUTDOWN_SUITE, FreesNothingUnderItsWorker)
{
    owner.probe = true;
    CHtmlPage* page = manager.LoadPage(CUrl(Dripping("/drip.htm")), true);
    QPointer<CPageView> view = page->GetFrame()->GetView();
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(eventually([&] { return page->GetState() == StateLoading; }));
    owner.closing->store(true);
    manager.CancelAll();
    manager.RemoveAll();
    manager.PurgeReleased();
    // The windows are gone at once; the page goes when its worker lets go of it.
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(manager.GetPendingReleaseCount(), 0u);
    EXPECT_TRUE(eventually([&] {
        // What the worker posted meanwhile holds the page as well.
        seam.Take();
        return owner.live.pages.load() == 0;
    }));
}

// Two controls in one process: one shuts down while the other's page goes on loading.
TEST_F(MANAGER_SHUTDOWN_SUITE, OneOfTwoShutsDown)
{
    ManagerOwner other;
    QObject otherTarget;
    other.mailbox = std::make_shared<platform::win::Mailbox>(&otherTarget);
    other.probe = true;
    owner.probe = true;
    server.setScript("/other.htm",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"),
            HttpStep::drip("<P>other page", 2, std::chrono::milliseconds(20)) });
    CHtmlPage* going = manager.LoadPage(CUrl(Dripping("/going.htm")), true);
    CHtmlPage* staying = other.manager.LoadPage(CUrl(At("web.test", "/other.htm")), true);
    ASSERT_TRUE(eventually([&] { return going->GetState() == StateLoading; }));
    owner.closing->store(true);
    manager.CancelAll();
    manager.RemoveAll();
    EXPECT_TRUE(eventually([&] {
        other.manager.PollLoads();
        seam.Take();
        return owner.live.pages.load() == 0 && staying->GetState() == StateDone
            && !staying->GetJob();
    }));
    EXPECT_FALSE(staying->HasFailed());
    EXPECT_EQ(other.manager.GetTopPage(), staying);
    EXPECT_EQ(other.live.pages.load(), 1);
}

} // namespace
} // namespace marvik::test
