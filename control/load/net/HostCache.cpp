/*
 * Answers name lookups from a shared list ordered by use, and asks a replaceable resolver when the
 * list has no answer. UpdateHostCache does the searching, reordering and eviction and takes no
 * lock itself; the other functions take the socket lock around the shared state.
 */
#include "control/load/net/HostCache.h"

#include "control/load/net/CSocketLock.h"

#include <cerrno>
#include <vector>

namespace marvik {

namespace {

struct HostEntry {
    std::string name;
    uint32_t address;
};

// Both under the socket lock.
std::vector<HostEntry>& entries()
{
    static std::vector<HostEntry> cache;
    return cache;
}

platform::net::HostResolver& resolver()
{
    static platform::net::HostResolver current = platform::net::resolveIPv4;
    return current;
}

} // namespace

std::optional<uint32_t> UpdateHostCache(
    const std::string& name, std::optional<uint32_t> address, bool remove)
{
    std::vector<HostEntry>& cache = entries();
    // Searches from the newest end, where a name just used is found at once.
    for (std::size_t i = cache.size(); i-- > 0;) {
        if (cache[i].name != name)
            continue;
        const uint32_t found = cache[i].address;
        const bool newest = i + 1 == cache.size();
        // A removal is never answered by this shortcut: after a lookup the entry is the newest,
        // and a failed connect must still forget it.
        if (newest && !remove && (!address || *address == found))
            return found;
        // Erasing and appending again moves the entry to the end: looking up a in {a, b, c} leaves
        // {b, c, a}. A store with a different address replaces the old one here, so a name never
        // has two entries.
        cache.erase(cache.begin() + static_cast<std::ptrdiff_t>(i));
        if (remove)
            return std::nullopt;
        const uint32_t kept = address.value_or(found);
        cache.push_back({ name, kept });
        return kept;
    }
    if (!address || remove)
        return std::nullopt;
    if (cache.capacity() == 0)
        cache.reserve(MaxHostCacheEntries);
    // The front holds the least recently used entry, so it goes first.
    while (cache.size() >= static_cast<std::size_t>(MaxHostCacheEntries))
        cache.erase(cache.begin());
    cache.push_back({ name, *address });
    return std::nullopt;
}

void ClearHostCache()
{
    SocketLockHold hold;
    entries().clear();
}

std::optional<uint32_t> LookUpHostName(const std::string& name)
{
    platform::net::HostResolver resolve;
    {
        SocketLockHold hold;
        if (const std::optional<uint32_t> cached = UpdateHostCache(name, std::nullopt, false))
            return cached;
        // Copied under the lock, so that SetHostResolver can replace the shared one while this
        // call still runs its own.
        resolve = resolver();
    }
    const std::optional<uint32_t> address = resolve(name);
    if (!address) {
        errno = EINVAL;
        return std::nullopt;
    }
    SocketLockHold hold;
    // The result is ignored, as it is empty for a newly added name. Another thread may have stored
    // the name meanwhile; then this answer takes over.
    UpdateHostCache(name, address, false);
    return address;
}

platform::net::HostResolver SetHostResolver(platform::net::HostResolver replacement)
{
    SocketLockHold hold;
    platform::net::HostResolver previous = std::move(resolver());
    resolver() = replacement ? std::move(replacement) : platform::net::resolveIPv4;
    return previous;
}

} // namespace marvik
