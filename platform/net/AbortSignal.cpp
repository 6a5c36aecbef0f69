/*
 * Wraps an eventfd whose counter is the signal: raise adds to it, which makes the descriptor
 * readable, and clear reads it back to zero.
 */
#include "platform/net/AbortSignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace platform::net {

AbortSignal::AbortSignal()
    : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

AbortSignal::~AbortSignal()
{
    if (fd_ != -1)
        ::close(fd_);
}

void AbortSignal::raise()
{
    if (fd_ == -1)
        return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
}

void AbortSignal::clear()
{
    if (fd_ == -1)
        return;
    uint64_t count = 0;
    // One read takes the whole count, so several raises are cleared together; in non-blocking mode
    // it returns at once when there were none.
    [[maybe_unused]] const ssize_t read = ::read(fd_, &count, sizeof count);
}

} // namespace platform::net
