// The image fuzzer's seeds through its checks in the ordinary build (under AddressSanitizer and
// UndefinedBehaviorSanitizer): a GIF animation loaded, never played and not decoded, BMP and JPEG
// files, and a GIF under a JPEG name.
#include "control/render/fuzz/ImageLoadChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(ImageLoadSeeds, EverySeedLoadsDrawsPlaysAndCopiesWithinItsBudget)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(PICTURE_DECODE_CORPUS) / "image-load")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes { std::istreambuf_iterator<char>(in),
            std::istreambuf_iterator<char>() };
        EXPECT_EQ(marvik::fuzz::CheckImageLoad(bytes), "") << entry.path().filename();
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

} // namespace
