// The picture decoders' fuzzing seeds, and many random edits of them, through the fuzzers' checks
// in the ordinary build (under AddressSanitizer and UndefinedBehaviorSanitizer).
#include "control/render/fuzz/PictureDecodeChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Seeds(const std::string& folder)
{
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(PICTURE_DECODE_CORPUS) / folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// One random edit of the kinds that upset a decoder: a byte replaced, a 16- or 32-bit field set
// to a value at an edge, a range deleted, doubled or filled, the end cut off.
void Mutate(std::string& bytes, std::mt19937& random)
{
    static const std::uint32_t edges[] = { 0, 1, 2, 3, 4, 8, 12, 40, 255, 256, 9999, 10000, 10001,
        0x7FFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF };
    const auto at = [&](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size)(random);
    };
    const std::size_t pos = at(bytes.size());
    switch (random() % 6) {
    case 0:
        if (pos < bytes.size())
            bytes[pos] = static_cast<char>(random() & 0xFF);
        break;
    case 1: {
        const std::uint32_t value = edges[random() % std::size(edges)];
        const std::size_t width = random() % 2 ? 2 : 4;
        const bool bigEndian = random() % 2;
        for (std::size_t i = 0; i < width && pos + i < bytes.size(); ++i) {
            const std::size_t shift = 8 * (bigEndian ? width - 1 - i : i);
            bytes[pos + i] = static_cast<char>(value >> shift);
        }
        break;
    }
    case 2:
        bytes.erase(pos, at(32));
        break;
    case 3:
        bytes.insert(pos, bytes.substr(pos, at(300)));
        break;
    case 4:
        bytes.insert(pos, at(64), random() % 2 ? '\0' : '\xFF');
        break;
    default:
        bytes.resize(pos);
    }
}

void RunMutations(const std::string& folder,
    const std::function<std::string(std::string_view)>& check, int rounds, unsigned seed)
{
    const std::vector<std::string> seeds = Seeds(folder);
    ASSERT_FALSE(seeds.empty());
    for (const std::string& bytes : seeds)
        EXPECT_EQ(check(bytes), "") << "a seed of " << folder;
    std::mt19937 random(seed);
    for (int round = 0; round < rounds; ++round) {
        std::string bytes = seeds[static_cast<std::size_t>(round) % seeds.size()];
        for (unsigned edits = 1 + random() % 4; edits > 0; --edits)
            Mutate(bytes, random);
        ASSERT_EQ(check(bytes), "") << "round " << round;
    }
}

TEST(PictureDecodeMutation, BmpSeedsAndTheirEditsDecodeWithinThePicture)
{
    RunMutations("bmp-decode", marvik::fuzz::CheckBmp, 3000, 58);
}

TEST(PictureDecodeMutation, JpegSeedsAndTheirEditsDecodeOrFailCleanly)
{
    RunMutations("jpeg-decode", marvik::fuzz::CheckJpeg, 1500, 85);
}

} // namespace
