// Parsing threads derive fonts from one cache while the window thread holds and reads fonts of
// it. Built also under ThreadSanitizer.
#include "control/document/ElementCodes.h"
#include "control/render/CFontCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace marvik;

namespace {

struct Request {
    std::string faces;
    bool bold;
    int size;
};

// More new fonts than the cache first has room for, so that it grows while it is read.
std::vector<Request> requests()
{
    std::vector<Request> all;
    for (const char* faces : { "Arial", "Missing, 'Courier New'", "Missing" })
        for (int size = -7; size <= 7; ++size)
            for (bool bold : { true, false })
                all.push_back({ faces, bold, size });
    return all;
}

TEST(CFontCacheThreads, ParsingThreadsMakeEachFontOnceWhileTheWindowThreadReads)
{
    CFontCache::SetInstalledFaces({ "Arial", "Times New Roman", "Courier New" });
    auto* cache = new CFontCache(0);
    for (int i = 0; i < CFontCache::ClassCount; ++i)
        cache->SetFont(i, nullptr);
    const std::vector<Request> wanted = requests();

    constexpr int Parsers = 4;
    std::latch start(Parsers + 1);
    std::atomic<int> running { Parsers };
    std::vector<std::vector<int>> found(Parsers);
    std::vector<std::thread> parsers;
    for (int t = 0; t < Parsers; ++t) {
        parsers.emplace_back([&, t] {
            cache->BeginUse();
            start.arrive_and_wait();
            for (const Request& r : wanted)
                found[t].push_back(
                    cache->FindFont(FontNormal, r.faces, r.bold, false, false, false, r.size));
            cache->EndUse();
            --running;
        });
    }

    // The window thread lays out with a font it took before the parsers began.
    cache->BeginUse();
    const CHtmlFont* normal = cache->GetFont(FontNormal);
    const platform::win::LogFont normalDescription = normal->logFont;
    start.arrive_and_wait();
    // At least one read, even when a loaded machine lets the parsers finish first.
    int reads = 0;
    do {
        EXPECT_TRUE(normal->font != nullptr);
        const int last = cache->GetCount() - 1;
        reads += cache->GetBaseIndex(last) == FontNormal ? 1 : 0;
    } while (running > 0);
    for (std::thread& parser : parsers)
        parser.join();
    EXPECT_EQ(normal->logFont, normalDescription);
    EXPECT_TRUE(normal->font != nullptr) << "a pass still uses it";
    cache->EndUse();
    EXPECT_GT(reads, 0);

    std::set<int> made;
    for (int t = 0; t < Parsers; ++t) {
        EXPECT_EQ(found[t], found[0]) << "parser " << t;
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const int index = found[0][i];
        const FontDescription d = cache->GetFontDescription(index);
        EXPECT_EQ(d.weight, wanted[i].bold ? 700 : 400) << i;
        EXPECT_EQ(d.size, wanted[i].size == 0 ? 3 : wanted[i].size) << i;
        if (index >= CFontCache::ClassCount)
            made.insert(index);
    }
    EXPECT_EQ(cache->GetCount(), CFontCache::ClassCount + static_cast<int>(made.size()))
        << "one font for each new request";
    cache->Release();
}

} // namespace
