/*
 * Checks the parsing of dotted addresses against a table of texts, and the system's resolver
 * against the name localhost.
 */
#include "platform/net/HostLookup.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

using namespace platform::net;

namespace {

struct DottedCase {
    const char* text;
    std::optional<uint32_t> address; // host byte order
};

// The first number of an address is the top byte here: 10, 20, 30 and 40 are 0x0a, 0x14, 0x1e and
// 0x28.
const DottedCase dottedCases[] = {
    { "127.0.0.1", 0x7f000001 },
    { "10.20.30.40", 0x0a141e28 },
    // The short forms the C library has always read.
    { "127.1", 0x7f000001 },
    { "www.example.com", std::nullopt },
    { "localhost", std::nullopt },
    { "", std::nullopt },
    { "1.2.3.4.5", std::nullopt },
    { "300.1.1.1", std::nullopt },
    { "255.255.255.255", std::nullopt },
};

} // namespace

TEST(HostLookup, DottedAddressesAreReadAndNamesAreNot)
{
    for (const DottedCase& c : dottedCases) {
        SCOPED_TRACE(c.text);
        const std::optional<uint32_t> address = parseDottedAddress(c.text);
        // An assertion, because the lines below dereference the result and must not be reached
        // when it is unexpectedly empty.
        ASSERT_EQ(address.has_value(), c.address.has_value());
        if (c.address) {
            // The result is in network order; ntohl brings it to the table's order on any machine.
            EXPECT_EQ(ntohl(*address), *c.address);
        }
    }
}

TEST(HostLookup, SystemResolverFindsLocalhost)
{
    const std::optional<uint32_t> address = resolveIPv4("localhost");
    ASSERT_TRUE(address.has_value());
    EXPECT_EQ(ntohl(*address), 0x7f000001u);
}
