#pragma once

#include <cstdint>

namespace platform::net {

// An IPv4 address and a TCP port, both in network byte order as the socket calls take them.
struct Ipv4Endpoint {
    uint32_t address = 0;
    uint16_t port = 0;
};

} // namespace platform::net
