/*
 * Checks that the free clock functions follow the system until a ManualClock is installed, and
 * return to it when that object is destroyed.
 */
#include "platform/win/Clock.h"
#include "platform/win/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace platform::win {
namespace {

TEST(ClockTest, TheSystemTickCountFollowsTimeInMilliseconds)
{
    const std::uint64_t before = tickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::uint64_t after = tickCount();
    EXPECT_GE(after - before, 20u);
    EXPECT_LT(after - before, 5000u);
    const int now = timeOfDay();
    EXPECT_GE(now, 0);
    EXPECT_LT(now, 86400000);
}

TEST(ClockTest, AnInstalledClockStandsInUntilItGoes)
{
    const std::uint64_t systemBefore = tickCount();
    {
        // Past 32 bits, where the platform's own tick count would have wrapped.
        ManualClock clock(0x100000005ull, 86399900);
        EXPECT_EQ(tickCount(), 0x100000005ull);
        clock.advance(250);
        // 5 + 250 is 255, so the low byte becomes 0xFF and the high part stays. The time of day
        // wraps: 86399900 + 250 - 86400000 = 150.
        EXPECT_EQ(tickCount(), 0x1000000FFull);
        EXPECT_EQ(timeOfDay(), 150) << "past midnight";
    }
    EXPECT_GE(tickCount(), systemBefore) << "the system clock is back";
    EXPECT_LT(tickCount(), 0x100000005ull);
}

} // namespace
} // namespace platform::win
