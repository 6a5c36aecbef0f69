#pragma once

#include <chrono>
#include <cstdint>

namespace marvik {

// The process-wide count of load workers that have ended, with a wait on the next end: a control
// that closes waits for its workers in short rounds and goes on as soon as one of them ends,
// instead of sleeping out every round. Any thread.
class WorkerEnds {
public:
    // How many workers have ended so far.
    static std::uint64_t Count();
    // A worker has ended (its last step on its thread).
    static void Signal();
    // Waits until the count differs from seen, at most wait; true when it does.
    static bool WaitPast(std::uint64_t seen, std::chrono::milliseconds wait);
};

} // namespace marvik
