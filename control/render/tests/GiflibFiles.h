#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// GIF files written and read by giflib, the reference our decoder is held against in tests and
// benchmarks (the library itself never links giflib).
namespace marvik::test {

using Rgb = std::array<std::uint8_t, 3>;

struct GifFrameContent {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    bool interlaced = false;
    // None: the frame uses the global table. Sizes are powers of two, 2 to 256.
    std::vector<Rgb> localTable;
    // A graphic control extension before the frame.
    bool hasControl = false;
    int delay = 0; // hundredths of a second
    int disposal = 0;
    int transparentIndex = -1;
    // Table indices, top row first.
    std::vector<std::uint8_t> indices;
};

struct GifFileContent {
    bool gif89 = true;
    int screenWidth = 1;
    int screenHeight = 1;
    std::vector<Rgb> globalTable;
    int background = 0;
    // The application extension's loop count; -1 for none.
    int loopCount = -1;
    std::vector<GifFrameContent> frames;
};

// The file giflib's encoder writes: interlaced frames in pass order. Empty when giflib refuses.
std::string WriteWithGiflib(const GifFileContent& content);

// What giflib's DGifSlurp reads, interlaced frames back in row order; none when it fails.
std::optional<GifFileContent> ReadWithGiflib(std::string_view bytes);

} // namespace marvik::test
