/*
 * Loops over write, dropping from the view what each call accepted, so a short write continues at
 * the first unwritten byte.
 */
#include "control/load/net/WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace marvik {

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace marvik
