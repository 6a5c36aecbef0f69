#pragma once

namespace platform::net {

// A descriptor that another thread makes readable to wake a thread waiting in poll. Raising it is
// safe from any thread; clearing it belongs to the waiting thread.
class AbortSignal {
public:
    AbortSignal();
    ~AbortSignal();
    AbortSignal(const AbortSignal&) = delete;
    AbortSignal& operator=(const AbortSignal&) = delete;

    // False when the system had no descriptor to give.
    bool valid() const { return fd_ != -1; }
    int fd() const { return fd_; }
    void raise();
    void clear();

private:
    int fd_ = -1;
};

} // namespace platform::net
