#include "platform/win/Mailbox.h"
#include "platform/win/tests/WinTest.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace platform::win::test {
namespace {

TEST(TimerTest, TimersByIdRunSideBySideRestartWithANewPeriodAndStop)
{
    QPointer<TestWindow> w = new TestWindow(nullptr, "timers");
    std::map<unsigned, int> ticks;
    w->whenTimer = [&](unsigned id) { ++ticks[id]; };

    ASSERT_TRUE(w->setTimer(1, 20));
    ASSERT_TRUE(w->setTimer(2, 30));
    ASSERT_TRUE(processUntil([&] { return ticks[1] >= 3 && ticks[2] >= 2; }));

    // Setting a running id again restarts it with the new period.
    ASSERT_TRUE(w->setTimer(1, 60000));
    const int firstBefore = ticks[1];
    const int secondBefore = ticks[2];
    // Wait for timer 2 rather than for a fixed time: a loaded machine may delay any tick.
    EXPECT_TRUE(processUntil([&] { return ticks[2] >= secondBefore + 3; })) << "timer 2 runs on";
    EXPECT_EQ(ticks[1], firstBefore) << "timer 1 now waits a minute";

    ASSERT_TRUE(w->setTimer(1, 15));
    ASSERT_TRUE(processUntil([&] { return ticks[1] > firstBefore; })) << "and back to 15 ms";

    EXPECT_TRUE(w->stopTimer(2));
    const int stopped = ticks[2];
    processFor(100);
    EXPECT_EQ(ticks[2], stopped);
    EXPECT_FALSE(w->stopTimer(2)) << "stopped already";
    EXPECT_FALSE(w->stopTimer(9)) << "never started";
    w->destroyWindow();
}

// A window destroyed from its own handler lives on until that handler has returned; its timers
// and queued messages must not reach it in between, even from a nested event loop.
TEST(TimerTest, DestructionStopsEveryTimerAtOnce)
{
    QPointer<TestWindow> w = new TestWindow(nullptr, "timers");
    std::map<unsigned, int> ticks;
    int handled = 0;
    int firstAtDestruction = -1;
    std::atomic<int> released { 0 };
    w->whenMessage = [&](PrivateEvent&) { ++handled; };
    w->whenTimer = [&](unsigned id) {
        ++ticks[id];
        if (id != 3)
            return;
        w->mailbox()->post(std::make_unique<PrivateEvent>(
            WM_USER + 0xE4, 4, 0, std::make_unique<CountedRecord>(released)));
        w->destroyWindow();
        firstAtDestruction = ticks[1];
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        QCoreApplication::processEvents();
    };
    ASSERT_TRUE(w->setTimer(1, 10));
    ASSERT_TRUE(w->setTimer(3, 30));
    ASSERT_TRUE(processUntil([&] { return w.isNull(); }));
    EXPECT_EQ(ticks[3], 1);
    EXPECT_EQ(ticks[1], firstAtDestruction) << "timer 1 ran on after the window was destroyed";
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(released, 1);
}

} // namespace
} // namespace platform::win::test
