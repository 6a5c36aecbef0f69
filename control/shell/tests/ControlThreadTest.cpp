#include "control/shell/tests/ControlFixture.h"

#include "control/load/host/CRequestSettings.h"
#include "control/shell/collections/CQuillonStringCollection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace marvik::testing {
namespace {

using namespace platform::com;

// A load job copies the request settings on its own thread while the container puts the texts
// they are made of and adds exclusions: every copy holds whole texts, each one of those put.
TEST(ControlThreads, SettingsCopiedWhileTheContainerPutsHoldWholeTexts)
{
    ControlUnderTest t;
    const std::set<std::string> servers = { "", "p.test", "a-much-longer-proxy-name.example.test" };
    std::atomic<bool> done { false };
    std::atomic<int> torn { 0 };
    std::thread job([&] {
        while (!done.load()) {
            const CRequestSettings copy = t.control->GetRequestSettings();
            if (!servers.count(copy.ProxyServer) || !servers.count(copy.AuthenticName))
                ++torn;
            UseProxyFor(copy, "host.p.test");
        }
    });
    for (int i = 0; i < 300; ++i) {
        for (const std::string& server : servers) {
            ASSERT_EQ(t.put("ProxyServerHTTP", Variant::textCp1252(server)), S_OK);
            ASSERT_EQ(t.put("AuthenticName", Variant::textCp1252(server)), S_OK);
            ASSERT_EQ(t.put("ProxyServerUserNameHTTP", Variant::textCp1252(server)), S_OK);
        }
        LONG count = 0;
        ASSERT_EQ(t.control->proxyExclusions().Add(Bstr(u"p.test").get(), &count), S_OK);
    }
    done = true;
    job.join();
    EXPECT_EQ(torn.load(), 0);
}

// Handles asked on two threads at once are never the same.
TEST(ControlThreads, HandlesAskedOnTwoThreadsAreDistinct)
{
    ControlUnderTest t;
    constexpr int PerThread = 2000;
    std::vector<ObjectHandle> first;
    std::vector<ObjectHandle> second;
    std::thread other([&] {
        for (int i = 0; i < PerThread; ++i)
            second.push_back(t.control->NewObjectHandle());
    });
    for (int i = 0; i < PerThread; ++i)
        first.push_back(t.control->NewObjectHandle());
    other.join();
    std::set<ObjectHandle> all(first.begin(), first.end());
    all.insert(second.begin(), second.end());
    EXPECT_EQ(all.size(), 2u * PerThread);
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 2 * PerThread);
}

} // namespace
} // namespace marvik::testing
