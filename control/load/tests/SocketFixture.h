#pragma once

#include "control/load/net/CTcpSocket.h"

#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace marvik::test {

// Socket tests share process-wide state: each starts with an empty host-name cache, a resolver of
// its own that records every name it is asked, and a SocketTimeout that ends a stuck test without
// slowing a passing one; each leaves the defaults behind.
class SocketFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // How the installed resolver answers; 127.0.0.1 for every name unless a test says otherwise.
    std::function<std::optional<uint32_t>(const std::string&)> answer;

    // The names the resolver was asked, in order, and how often it was asked one.
    std::vector<std::string> lookedUp() const;
    int lookups(const std::string& name) const;

    // Create and Connect to a port on 127.0.0.1.
    static bool connectLocal(CTcpSocket& socket, int port);
    // Everything the socket receives until a Recv gives 0.
    static std::string receiveAll(CTcpSocket& socket);

private:
    mutable std::mutex m_namesLock;
    std::vector<std::string> m_names;
};

// Waits until the condition holds, checking every 10 ms, for half a minute at the most.
template <typename Condition> bool eventually(Condition condition)
{
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    for (const Clock::time_point end = Clock::now() + 30s; Clock::now() < end;
         std::this_thread::sleep_for(10ms)) {
        if (condition())
            return true;
    }
    return false;
}

// Whether the thread is blocked in the given system call now.
bool blockedIn(pid_t thread, long call);
// Whether the socket is waiting for its connect to be answered.
bool connecting(int fd);

} // namespace marvik::test
