#include "control/load/jobs/WorkerEnds.h"

#include <condition_variable>
#include <mutex>

namespace marvik {
namespace {

struct Ends {
    std::mutex lock;
    std::condition_variable changed;
    std::uint64_t count = 0;
};

// Kept until the process ends: a detached worker may signal after every control has gone.
Ends& State()
{
    static Ends* const ends = new Ends;
    return *ends;
}

} // namespace

std::uint64_t WorkerEnds::Count()
{
    Ends& ends = State();
    std::lock_guard hold(ends.lock);
    return ends.count;
}

void WorkerEnds::Signal()
{
    Ends& ends = State();
    {
        std::lock_guard hold(ends.lock);
        ++ends.count;
    }
    ends.changed.notify_all();
}

bool WorkerEnds::WaitPast(std::uint64_t seen, std::chrono::milliseconds wait)
{
    Ends& ends = State();
    std::unique_lock hold(ends.lock);
    return ends.changed.wait_for(hold, wait, [&] { return ends.count != seen; });
}

} // namespace marvik
