// Each loop the processor runs widens a row's pixels as the format says, over every length a row
// may have and at every alignment, reading nothing past the pixels asked for (the tests run under
// AddressSanitizer) and writing nothing past them.
#include "platform/win/Widening.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::win {
namespace {

TEST(WideningTest, EveryLoopWidensEveryLengthAsTheFormatSays)
{
    struct Depth {
        int bits;
        std::span<const Widen> ways;
    };
    constexpr QRgb Untouched = 0x12345678;
    for (const Depth& depth : { Depth { 24, widenings24() }, Depth { 32, widenings32() } }) {
        const auto size = static_cast<std::size_t>(depth.bits / 8);
        ASSERT_FALSE(depth.ways.empty());
        for (std::size_t count = 0; count <= 70; ++count) {
            for (std::size_t offset = 0; offset < 4; ++offset) {
                // The pixels end where their block ends.
                std::vector<std::uint8_t> block(offset + count * size);
                for (std::size_t i = 0; i < block.size(); ++i)
                    block[i] = static_cast<std::uint8_t>(i * 37 + count);
                const std::uint8_t* in = block.data() + offset;
                std::vector<QRgb> expected(count + 1, Untouched);
                for (std::size_t i = 0; i < count; ++i) {
                    const std::uint8_t* pixel = in + i * size;
                    expected[i] = 0xFF000000u | pixel[2] << 16 | pixel[1] << 8 | pixel[0];
                }
                for (std::size_t way = 0; way < depth.ways.size(); ++way) {
                    std::vector<QRgb> out(count + 1, Untouched);
                    depth.ways[way](in, out.data(), count);
                    EXPECT_EQ(out, expected)
                        << depth.bits << " bits, loop " << way << " of " << depth.ways.size()
                        << ", " << count << " pixels from byte " << offset;
                }
            }
        }
    }
}

} // namespace
} // namespace platform::win
