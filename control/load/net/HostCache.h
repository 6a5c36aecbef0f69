#pragma once

#include "platform/net/HostLookup.h"

#include <cstdint>
#include <optional>
#include <string>

namespace marvik {

// The cache of resolved host names that every control of the process shares: names and their IPv4
// addresses (network byte order), the most recently used last, at most MaxHostCacheEntries.

constexpr int MaxHostCacheEntries = 256;

// Looks a name up (no address), stores one (an address), or forgets it (remove). A lookup or store
// makes the entry the most recently used; storing a new name when the cache is full pushes out the
// least recently used. Returns the address found, or nothing when the name was not there, has been
// removed, or has just been added. Call it under the socket lock.
std::optional<uint32_t> UpdateHostCache(
    const std::string& name, std::optional<uint32_t> address, bool remove);

// Empties the cache (takes the socket lock).
void ClearHostCache();

// The address of a name: from the cache, else from the resolver, whose answer the cache keeps.
// The resolver runs outside the socket lock unless the caller holds it.
std::optional<uint32_t> LookUpHostName(const std::string& name);

// Replaces the resolver that LookUpHostName asks (tests count its calls); an empty one restores the
// system's. Returns the one it replaces.
platform::net::HostResolver SetHostResolver(platform::net::HostResolver resolver);

} // namespace marvik
