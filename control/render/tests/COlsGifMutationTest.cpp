// The GIF fuzzer's seeds, and many random edits of them, through the fuzzer's checks in the
// ordinary build (and under AddressSanitizer in the sanitized one).
#include "control/render/fuzz/GifDecodeChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(GIF_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// Where the fields of the first image descriptor begin, after its ","; the end when there is none.
std::size_t DescriptorAt(const std::string& bytes)
{
    const std::size_t at = bytes.find(',', 13);
    return at == std::string::npos ? bytes.size() : at + 1;
}

// One random edit of the kinds that upset a GIF reader: a bit flipped, the end cut off, bytes
// inserted, a header or descriptor field (sizes, flags, code size) overwritten with a value from
// its edges, a sub-block length changed.
void Mutate(std::string& bytes, std::mt19937& random)
{
    static const int edges[]
        = { 0, 1, 2, 7, 8, 9, 11, 12, 0x10, 0x27, 0x40, 0x7F, 0x80, 0xC7, 0xFF };
    const auto at = [&](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size)(random);
    };
    const auto edge = [&] { return static_cast<char>(edges[random() % std::size(edges)]); };
    const std::size_t pos = at(bytes.size());
    switch (random() % 6) {
    case 0:
        if (pos < bytes.size())
            bytes[pos] = static_cast<char>(bytes[pos] ^ (1 << random() % 8));
        break;
    case 1:
        bytes.resize(pos);
        break;
    case 2:
        bytes.insert(pos, std::string(1 + random() % 4, static_cast<char>(random())));
        break;
    case 3: {
        // The screen (6 to 12) or the descriptor's fields and the code size after them.
        const std::size_t field
            = random() % 2 ? 6 + random() % 7 : DescriptorAt(bytes) + random() % 10;
        if (field < bytes.size())
            bytes[field] = edge();
        break;
    }
    case 4:
        if (pos < bytes.size())
            bytes[pos] = edge();
        break;
    default:
        bytes.insert(pos, bytes.substr(pos, at(64)));
    }
}

TEST(COlsGifMutationTest, SeedsAndTheirEditsDecodeEveryFrameWithinBounds)
{
    const std::vector<std::string> seeds = Seeds();
    ASSERT_FALSE(seeds.empty());
    for (const std::string& seed : seeds)
        EXPECT_EQ(marvik::fuzz::CheckGif(seed), "");
    std::mt19937 random(57);
    for (int round = 0; round < 30000; ++round) {
        std::string bytes = seeds[round % seeds.size()];
        for (unsigned edits = 1 + random() % 4; edits > 0; --edits)
            Mutate(bytes, random);
        ASSERT_EQ(marvik::fuzz::CheckGif(bytes), "") << "round " << round;
    }
}

} // namespace
