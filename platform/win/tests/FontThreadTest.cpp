/*
 * Runs four threads that create fonts and compare their descriptions while the starting thread
 * takes over every fourth font. The fonts change hands in a vector guarded by a mutex, and the
 * starting thread reads them until it has seen all 200. It then joins the workers and compares the
 * live count with the first one.
 */
#include "platform/win/Font.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::win {
namespace {

// Parsing threads derive fonts and read their descriptions while the window thread takes them
// over; nothing but the fonts' own counting is shared.
TEST(FontThreadTest, FontsAreMadeDescribedAndReleasedOnAnyThread)
{
    const LogFont stock = systemFont()->description();
    const long before = Font::alive();
    std::mutex lock;
    std::vector<FontPtr> handedOver;
    std::vector<std::thread> parsers;
    for (int t = 0; t < 4; ++t) {
        parsers.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                LogFont description = stock;
                description.lfHeight = -(8 + i % 24);
                description.lfFaceName = "Face " + std::to_string(t);
                const FontPtr font = Font::create(description);
                ASSERT_EQ(font->description(), description);
                // Of 200 rounds, 50 hand over a font, so four threads give the 4 * 50 awaited
                // below.
                if (i % 4 == 0) {
                    std::lock_guard guard(lock);
                    handedOver.push_back(font);
                }
            }
        });
    }
    int read = 0;
    while (read < 4 * 50) {
        std::vector<FontPtr> taken;
        {
            std::lock_guard guard(lock);
            // The swap keeps the lock short: fonts are read and released outside it.
            taken.swap(handedOver);
        }
        for (const FontPtr& font : taken)
            read += font->description().lfFaceName.rfind("Face ", 0) == 0 ? 1 : 0;
        std::this_thread::yield();
    }
    for (std::thread& parser : parsers)
        parser.join();
    EXPECT_EQ(read, 4 * 50);
    EXPECT_EQ(Font::alive(), before);
}

} // namespace
} // namespace platform::win
