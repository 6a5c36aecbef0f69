// One cookie jar shared by load threads that add cookies and ask for headers, while the window
// thread saves it, reads it and changes its mode. Built also under ThreadSanitizer.
#include "control/load/net/CCookieJar.h"

#include "control/load/tests/CookieTimes.h"
#include "control/url/CUrl.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace marvik;

namespace {

class CCookieJarThreads : public testsupport::TempDirTest { };

TEST_F(CCookieJarThreads, LoadThreadsAndTheWindowThreadShareTheJar)
{
    constexpr int Adders = 4;
    constexpr int CookiesEach = 150;
    const std::int64_t now = test::At(2000, 1, 1);
    const std::string folder = dir().string() + "/";
    CCookieJar jar([now] { return now; });
    jar.Load(folder);
    jar.AddFromHeader(
        "first=1; path=/; expires=Fri, 01-Jan-2010 00:00:00 GMT", CUrl("http://www.example.com/"));

    std::atomic<bool> adding { true };
    std::atomic<int> badHeaders { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < Adders; ++t) {
        threads.emplace_back([&jar, t] {
            for (int i = 0; i < CookiesEach; ++i) {
                // Spread over sites of their own, each within the jar's bound for a domain.
                const CUrl url("http://www.t" + std::to_string(t) + "d" + std::to_string(i % 4)
                    + ".com/t" + std::to_string(t) + "/page");
                const std::string name = "t" + std::to_string(t) + "c" + std::to_string(i);
                jar.AddFromHeader(name + "=1; path=/; expires=Fri, 01-Jan-2010 00:00:00 GMT", url);
                // The same cookie again, replacing the first in its place.
                jar.AddFromHeader(name + "=2; path=/; expires=Fri, 01-Jan-2010 00:00:00 GMT", url);
            }
        });
    }
    std::thread reader([&] {
        while (adding.load()) {
            const std::string header = jar.GetCookieHeader("www.t0d0.com", "/t0/page");
            // Every entry whole: "t<n>c<n>=<n>", separated by "; ".
            for (std::size_t at = 0; at < header.size();) {
                const std::size_t end = std::min(header.find("; ", at), header.size());
                const std::string entry = header.substr(at, end - at);
                if (entry.find('=') == std::string::npos || entry.find(';') != std::string::npos)
                    ++badHeaders;
                at = end + 2;
            }
        }
    });
    for (int round = 0; round < 50; ++round) {
        EXPECT_EQ(jar.Save(), 0);
        jar.SetMode(round % 3);
        jar.GetCookies();
    }
    for (std::thread& thread : threads)
        thread.join();
    adding = false;
    reader.join();
    EXPECT_EQ(badHeaders.load(), 0);

    // Every cookie once, with its second value, in the file the last save wrote.
    ASSERT_EQ(jar.Save(), 0);
    CCookieJar saved([now] { return now; });
    saved.Load(folder);
    std::set<std::string> values;
    for (const CHttpCookie& cookie : saved.GetCookies())
        values.insert(cookie.nameValue);
    EXPECT_EQ(saved.GetCookies().size(), static_cast<std::size_t>(Adders * CookiesEach + 1));
    EXPECT_EQ(values.size(), static_cast<std::size_t>(Adders * CookiesEach + 1));
    EXPECT_EQ(values.count("t3c149=2"), 1u);
    EXPECT_EQ(values.count("t3c149=1"), 0u);
}

} // namespace
