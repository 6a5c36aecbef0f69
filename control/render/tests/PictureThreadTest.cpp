// Image objects on several threads ask for the shared palette, hold it and let go of it while the
// container hands a palette in and takes it back; the frames of one image charge and refund one
// budget from their threads. Built also under ThreadSanitizer.
#include "control/render/Bitmaps.h"
#include "control/render/CPictureBudget.h"
#include "control/render/SharedPalette.h"
#include "platform/win/Palette.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace marvik;

namespace {

constexpr int Threads = 4;
constexpr int Rounds = 200;

TEST(PictureThreads, ImagesShareThePaletteWhileTheContainerChangesIt)
{
    registerBitmaps();
    const platform::win::PalettePtr given = platform::win::Palette::create({ { 9, 9, 9, 0 } });
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> images;
    for (int t = 0; t < Threads; ++t) {
        images.emplace_back([&] {
            int round = 0;
            do {
                CPaletteHolder holder;
                const platform::win::PalettePtr palette = GetSharedPalette();
                if (!palette || (palette != given && palette->entries().size() != 216))
                    ++wrong;
            } while (++round < Rounds);
        });
    }
    int round = 0;
    do {
        SetSharedPalette(round % 2 ? given->handle() : 0);
    } while (++round < Rounds);
    for (std::thread& image : images)
        image.join();
    SetSharedPalette(0);
    EXPECT_EQ(wrong.load(), 0) << "every image got the handed-in palette or a default";
}

TEST(PictureThreads, FramesNeverHoldMoreThanTheBudget)
{
    constexpr std::size_t Limit = 10;
    CPictureBudget budget(Limit);
    std::atomic<std::size_t> held { 0 };
    std::atomic<int> over { 0 };
    std::vector<std::thread> frames;
    for (int t = 0; t < Threads; ++t) {
        frames.emplace_back([&] {
            int round = 0;
            do {
                int charged = 0;
                while (charged < 5 && budget.Charge(1)) {
                    ++charged;
                    if (held.fetch_add(1) + 1 > Limit)
                        ++over;
                }
                held.fetch_sub(static_cast<std::size_t>(charged));
                budget.Refund(static_cast<std::size_t>(charged));
            } while (++round < Rounds);
        });
    }
    for (std::thread& frame : frames)
        frame.join();
    EXPECT_EQ(over.load(), 0);
    EXPECT_EQ(budget.GetLeft(), Limit) << "everything charged came back";
}

} // namespace
