// JPEG pictures decoded on loading threads while the window thread notes the display's colours:
// each picture is decoded whole for one display or the other, the fixed table shared by all.
// Built also under ThreadSanitizer.
#include "control/render/COlsJpeg.h"
#include "control/render/tests/JpegFiles.h"
#include "control/render/tests/OwnedBytesReader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

using namespace marvik;

namespace {

constexpr int Threads = 3;
constexpr int Rounds = 20;

TEST(JpegThreads, DecodersReadTheDisplayWhileTheWindowThreadNotesIt)
{
    const std::vector<std::uint8_t> bytes = test::Compress(test::SolidBlocks(2, JCS_RGB));
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> loaders;
    for (int t = 0; t < Threads; ++t) {
        // The lambda holds bytes and wrong by reference, which is sound because every thread is
        // joined before the test returns.
        loaders.emplace_back([&] {
            int round = 0;
            do {
                test::PictureFromBytes<COlsJpeg> loaded(bytes);
                COlsJpeg& picture = loaded.picture;
                // The && keeps the order: decoding starts only once the bitmap has been allocated.
                const bool decoded = picture.AllocateDib() == 1 && picture.DecodeStep(0) == 1
                    && picture.GetPercentDecoded() == 100;
                const std::optional<platform::win::Dib> dib = picture.GetDib();
                // Entries take four bytes, blue first, so entry 239 starts at byte 956.
                const std::uint8_t* fixed = COlsJpeg::FixedColorTable() + 4 * 239;
                const platform::win::RgbQuad last
                    = dib ? dib->color(239) : platform::win::RgbQuad {};
                // The display setting may change at any moment, so either depth is accepted, but
                // the colour table has to match it: 256 entries at 8 bits, none at 24. A missing
                // bitmap counts as wrong.
                const bool table = dib
                    && (picture.GetBitsPerPixel() == 8
                            ? dib->colorCount() == 256 && last.rgbBlue == fixed[0]
                                && last.rgbGreen == fixed[1] && last.rgbRed == fixed[2]
                            : picture.GetBitsPerPixel() == 24 && dib->colorCount() == 0);
                if (!decoded || !table)
                    ++wrong;
            } while (++round < Rounds);
        });
    }
    int round = 0;
    do {
        // Rounds cycle through 256 colours, -1, and a call to NoteDisplayColors.
        if (round % 3 == 2)
            COlsJpeg::NoteDisplayColors();
        else
            COlsJpeg::SetDisplayColors(round % 3 == 0 ? 256 : -1);
    } while (++round < Rounds);
    for (std::thread& loader : loaders)
        loader.join();
    // The setting is static and would carry over into later tests; this leaves -1 whatever the
    // number of rounds.
    COlsJpeg::SetDisplayColors(-1);
    EXPECT_EQ(wrong.load(), 0) << "every picture decoded whole, its table fitting its depth";
}

} // namespace
