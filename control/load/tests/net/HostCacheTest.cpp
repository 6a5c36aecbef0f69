/*
 * Checks the host name cache at two levels. Tables of calls go straight to UpdateHostCache, where
 * one function looks up, stores and removes, and each result is compared. The other tests go
 * through CTcpSocket::Resolve and count the name lookups the fixture saw, so a cached name shows
 * as a count that stays at 1. Direct calls are made under a SocketLockHold, the Resolve calls
 * outside one.
 */
#include "control/load/net/HostCache.h"

#include "control/load/net/CSocketLock.h"
#include "control/load/net/CTcpSocket.h"
#include "control/load/tests/SocketFixture.h"

#include <string>
#include <vector>

using namespace marvik;

namespace {

class HostCacheTest : public test::SocketFixture { };

struct CacheCall {
    const char* name;
    std::optional<uint32_t> address; // none: a lookup (or a removal)
    bool remove;
    std::optional<uint32_t> result;
};

struct CacheCase {
    const char* what;
    std::vector<CacheCall> calls;
};

CacheCall lookup(const char* name, std::optional<uint32_t> result)
{
    return { name, std::nullopt, false, result };
}

// The result tells a new name from a known one: a first store gives none, while storing 2 over an
// existing 1 gives 2.
CacheCall store(const char* name, uint32_t address, std::optional<uint32_t> result)
{
    return { name, address, false, result };
}

// A removal gives no address even when the entry existed, so the cases prove it with a later
// lookup.
CacheCall removal(const char* name)
{
    return { name, std::nullopt, true, std::nullopt };
}

std::string hostName(int i)
{
    return "host" + std::to_string(i) + ".test";
}

} // namespace

TEST_F(HostCacheTest, UpdateLooksUpStoresAndRemoves)
{
    const std::vector<CacheCase> cases = {
        { "an unknown name has no address", { lookup("a", std::nullopt) } },
        { "a stored name is found", { store("a", 1, std::nullopt), lookup("a", 1) } },
        { "a new address replaces the newest entry's",
            { store("a", 1, std::nullopt), store("a", 2, 2), lookup("a", 2) } },
        { "a new address replaces an older entry's",
            { store("a", 1, std::nullopt), store("b", 2, std::nullopt), store("a", 3, 3),
                lookup("a", 3), lookup("b", 2) } },
        { "the newest entry is removed",
            { store("a", 1, std::nullopt), lookup("a", 1), removal("a"),
                lookup("a", std::nullopt) } },
        { "an older entry is removed and the rest stays",
            { store("a", 1, std::nullopt), store("b", 2, std::nullopt), removal("a"),
                lookup("a", std::nullopt), lookup("b", 2) } },
        { "names are compared with their case",
            { store("web.test", 1, std::nullopt), lookup("WEB.test", std::nullopt),
                lookup("web.test", 1) } },
    };
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse the names "a" and "b"; an entry left from the case before would make a
        // first store return an address.
        ClearHostCache();
        SocketLockHold hold;
        for (const CacheCall& call : c.calls)
            EXPECT_EQ(UpdateHostCache(call.name, call.address, call.remove), call.result)
                << call.name;
    }
}

TEST_F(HostCacheTest, NameBeyondTheLimitPushesOutTheLeastRecentlyUsed)
{
    CTcpSocket socket;
    for (int i = 0; i < MaxHostCacheEntries; ++i)
        ASSERT_TRUE(socket.Resolve(hostName(i), 80));
    // Used again, the first name is no longer the least recently used: the second one is.
    ASSERT_TRUE(socket.Resolve(hostName(0), 80));
    ASSERT_TRUE(socket.Resolve(hostName(MaxHostCacheEntries), 80));

    // Name 1 comes last because resolving it stores it again and pushes out another entry. Asked
    // first, it would push out name 2, which would then be looked up twice.
    for (int i : { 0, 2, MaxHostCacheEntries - 1, MaxHostCacheEntries, 1 })
        ASSERT_TRUE(socket.Resolve(hostName(i), 80));
    EXPECT_EQ(lookups(hostName(0)), 1);
    EXPECT_EQ(lookups(hostName(2)), 1);
    EXPECT_EQ(lookups(hostName(MaxHostCacheEntries - 1)), 1);
    EXPECT_EQ(lookups(hostName(MaxHostCacheEntries)), 1);
    EXPECT_EQ(lookups(hostName(1)), 2);
}

TEST_F(HostCacheTest, DottedAddressNeverEntersTheCache)
{
    CTcpSocket socket;
    ASSERT_TRUE(socket.Resolve("127.0.0.1", 80));
    EXPECT_TRUE(lookedUp().empty());
    // Asks the cache itself, since an empty lookup list alone does not show that nothing was
    // stored.
    SocketLockHold hold;
    EXPECT_EQ(UpdateHostCache("127.0.0.1", std::nullopt, false), std::nullopt);
}
