/*
 * Gets IPv4 addresses from dotted text or from the system's resolver, and reads this machine's own
 * name. Addresses stay in network byte order throughout, and a failure comes back as an empty
 * optional or an empty string.
 */
#include "platform/net/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::net {

std::optional<uint32_t> parseDottedAddress(const std::string& text)
{
    const in_addr_t address = inet_addr(text.c_str());
    if (address == INADDR_NONE)
        return std::nullopt;
    return address;
}

std::string localHostName()
{
    char name[260] = {};
    // The last byte is held back from the call and stays zero, so the name is terminated even when
    // a long one is cut.
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::optional<uint32_t> resolveIPv4(const std::string& name)
{
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    std::optional<uint32_t> address;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addr) {
            address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
            break;
        }
    }
    freeaddrinfo(found);
    return address;
}

} // namespace platform::net
