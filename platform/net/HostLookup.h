#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform::net {

// Looks a host name up and gives its IPv4 address in network byte order, or nothing.
using HostResolver = std::function<std::optional<uint32_t>(const std::string& name)>;

// The address of a host given in dotted form ("10.0.0.1", and the short forms the C library reads
// too), or nothing when the text is a name. "255.255.255.255" reads as a name, as it always has.
std::optional<uint32_t> parseDottedAddress(const std::string& text);

// This machine's own host name; empty when the system gives none.
std::string localHostName();

// The first IPv4 address the system's resolver gives for a name. Safe to call from any thread.
std::optional<uint32_t> resolveIPv4(const std::string& name);

} // namespace platform::net
