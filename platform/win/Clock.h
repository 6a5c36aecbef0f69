#pragma once

#include <cstdint>

namespace platform::win {

// The clocks the viewer reads: a millisecond tick count for delays and due times, and the time of
// day for what follows the system clock. Tests replace both with a clock of their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t tickCount() const = 0;
    virtual int timeOfDay() const = 0;
};

// Milliseconds since an unspecified start; never goes back and does not wrap. Any thread.
std::uint64_t tickCount();
// Milliseconds since local midnight (0 to 86399999). Any thread.
int timeOfDay();

// Installs a clock and returns the one it replaces; null puts the system's clock back.
Clock* setClock(Clock* clock);

} // namespace platform::win
