// Images loaded on loading threads, each from a source in memory, and handed to the window
// thread, which draws, animates and deletes them while the loaders go on. Built also under
// ThreadSanitizer.
#include "control/render/CHtmlImage.h"
#include "control/render/COlsPicture.h"
#include "control/render/tests/BmpWriter.h"
#include "control/render/tests/ImageFiles.h"
#include "control/render/tests/JpegFiles.h"
#include "platform/win/testing/ManualClock.h"
#include "platform/win/tests/PixelCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace marvik;
using platform::win::Dc;

namespace {

// Three loaders of 12 rounds make 36 images, and with three files each is loaded 12 times.
constexpr int Loaders = 3;
constexpr int Rounds = 12;

struct File {
    std::string bytes;
    const char* name;
    int frames;
    // The colour of the picture's top left pixel.
    QColor topLeft;
};

std::vector<File> Files()
{
    // DIB rows run from the bottom, so the second row { 1, 0 } is the top one. Its first pixel has
    // index 1, and the table entry (255, 0, 0), in blue-green-red order, makes it blue.
    test::BmpFile bmp;
    bmp.width = 2;
    bmp.height = 2;
    bmp.colorsUsed = 2;
    bmp.table = { { 0, 0, 255, 0 }, { 255, 0, 0, 0 } };
    bmp.pixels = test::PackRows(8, { { 0, 0 }, { 1, 0 } });
    return {
        { test::AnimatedGif(4, 4,
              { { .width = 4, .height = 4, .fill = 1 }, { .width = 2, .height = 2, .fill = 2 },
                  { .left = 2, .top = 2, .width = 2, .height = 2, .fill = 3 } },
              0),
            "x.gif", 3, QColor(255, 0, 0) },
        { test::AsText(test::WriteBmp(bmp)), "x.bmp", 0, QColor(0, 0, 255) },
        { test::AsText(test::Compress(test::SolidBlocks(1, JCS_GRAYSCALE))), "x.jpg", 0, QColor() },
    };
}

// An image and the bytes it was read from, as a finished load hands them over.
struct Handed {
    // Points into the test's files vector, which has to outlive the queue.
    const File* file = nullptr;
    std::unique_ptr<test::LoadedImage> loaded;
};

TEST(CHtmlImageThreads, ImagesLoadedOnWorkersAreDrawnAndAnimatedOnTheWindowThread)
{
    // Every loader reads this without the lock, which works because nothing changes it once the
    // threads start.
    const std::vector<File> files = Files();
    platform::win::ManualClock clock;
    std::mutex lock;
    std::condition_variable arrived;
    std::deque<Handed> handed;
    std::vector<std::thread> loaders;
    for (int t = 0; t < Loaders; ++t) {
        loaders.emplace_back([&, t] {
            int round = 0;
            do {
                // Each loader starts at another file and moves on by one a round: loader 2 takes
                // files 2, 0, 1, 2. Different formats are therefore decoded side by side.
                const File& file = files[static_cast<std::size_t>(t + round) % files.size()];
                auto loaded = std::make_unique<test::LoadedImage>(file.bytes, file.name);
                // Decoding stays outside the lock, so that the loaders overlap; only the hand-over
                // is serialised.
                loaded->image.DecodeMore();
                std::lock_guard guard(lock);
                handed.push_back({ &file, std::move(loaded) });
                arrived.notify_one();
            } while (++round < Rounds);
        });
    }

    int received = 0;
    int wrong = 0;
    do {
        Handed one;
        {
            std::unique_lock guard(lock);
            // The predicate covers images queued before the wait began. After 60 seconds without
            // one the loop ends, and the count below fails instead of the test hanging.
            if (!arrived.wait_for(guard, std::chrono::seconds(60), [&] { return !handed.empty(); }))
                break;
            one = std::move(handed.front());
            handed.pop_front();
        }
        ++received;
        CHtmlImage& image = one.loaded->image;
        // Results are gathered in flags, because an ASSERT would return with the loaders still
        // joinable, and destroying such a thread ends the process.
        const bool loaded = one.loaded->result == 1 && image.GetPercentDecoded() == 100
            && image.GetFrameCount() == one.file->frames;
        const QImage canvas = platform::win::test::drawn(8, 8, [&](Dc& dc) {
            image.Draw(dc, { 0, 0, 8, 8 });
            image.DrawFrame(dc, { 0, 0, 8, 8 }, image.GetPalette(), true);
        });
        // The JPEG has no valid colour and skips this check.
        const bool drawn
            = !one.file->topLeft.isValid() || canvas.pixelColor(0, 0) == one.file->topLeft;
        image.StartAnimation();
        clock.advance(1000);
        const bool played = image.NextFrame() == (one.file->frames > 1 ? 1 : 0);
        if (!loaded || !drawn || !played)
            ++wrong;
    } while (received < Loaders * Rounds);
    // The loaders use this function's locals by reference, so they must end before it returns,
    // also after a timeout.
    for (std::thread& loader : loaders)
        loader.join();
    EXPECT_EQ(received, Loaders * Rounds);
    EXPECT_EQ(wrong, 0) << "every image loaded whole, drew its first frame and played";
}

} // namespace
