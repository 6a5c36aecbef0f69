#pragma once

#include "platform/win/Clock.h"

#include <atomic>

namespace platform::win {

// A clock that moves only when told, installed for the life of the object.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::uint64_t ticks = 1000, int timeOfDay = 0)
        : ticks_(ticks)
        , timeOfDay_(timeOfDay)
    {
        previous_ = setClock(this);
    }
    ~ManualClock() override { setClock(previous_); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    std::uint64_t tickCount() const override { return ticks_; }
    int timeOfDay() const override { return timeOfDay_; }

    // Moves both clocks on; the time of day wraps at midnight.
    void advance(std::uint64_t milliseconds)
    {
        ticks_ += milliseconds;
        timeOfDay_ = static_cast<int>((timeOfDay_ + milliseconds) % 86400000);
    }
    void setTimeOfDay(int milliseconds) { timeOfDay_ = milliseconds; }

private:
    std::atomic<std::uint64_t> ticks_;
    std::atomic<int> timeOfDay_;
    Clock* previous_ = nullptr;
};

} // namespace platform::win
