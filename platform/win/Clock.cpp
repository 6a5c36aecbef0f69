/*
 * Answers time queries from an installed clock or, when there is none, from the system's. Reads go
 * through current, which loads an atomic pointer, so a clock can be swapped while other threads
 * read; a replaced clock must outlive the calls still using it.
 */
#include "platform/win/Clock.h"

#include <QTime>

#include <atomic>
#include <chrono>

namespace platform::win {
namespace {

class SystemClock final : public Clock {
public:
    std::uint64_t tickCount() const override
    {
        using namespace std::chrono;
        // The steady clock is not moved when the system time is set, unlike timeOfDay.
        return static_cast<std::uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    int timeOfDay() const override { return QTime::currentTime().msecsSinceStartOfDay(); }
};

const SystemClock systemClock;
std::atomic<Clock*> installed { nullptr };

const Clock& current()
{
    const Clock* clock = installed.load(std::memory_order_acquire);
    return clock ? *clock : systemClock;
}

} // namespace

std::uint64_t tickCount()
{
    return current().tickCount();
}

int timeOfDay()
{
    return current().timeOfDay();
}

Clock* setClock(Clock* clock)
{
    // Swaps in one step, so the caller gets exactly the clock it replaced and can put it back
    // later.
    return installed.exchange(clock, std::memory_order_acq_rel);
}

} // namespace platform::win
