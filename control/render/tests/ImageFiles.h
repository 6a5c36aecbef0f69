#pragma once

#include "control/parser/tests/MemoryByteReader.h"
#include "control/render/CHtmlImage.h"
#include "control/render/tests/GifBytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace marvik::test {

// The four colours of the test GIFs' global table, by index.
inline const std::vector<gif::Color> GifColors = {
    { 0, 0, 255 }, // 0 blue
    { 255, 0, 0 }, // 1 red
    { 0, 160, 0 }, // 2 green
    { 255, 255, 0 }, // 3 yellow
};

// One frame of a test GIF: its place in the logical screen, its pixels (table indices, top row
// first; every pixel `fill` when none are given) and its graphic control values.
struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    int fill = 1;
    std::vector<int> pixels = {};
    // Hundredths of a second.
    int delay = 10;
    int disposal = 0;
    int transparent = -1;
};

// A GIF89a file of the frames over a logical screen, with the table above; a looping extension
// when loops is 0 or more.
inline std::string AnimatedGif(
    int screenWidth, int screenHeight, const std::vector<GifFrame>& frames, int loops = -1)
{
    std::string bytes = gif::Header("89a", screenWidth, screenHeight, 2) + gif::Table(2, GifColors);
    if (loops >= 0)
        bytes += gif::Looping(loops);
    for (const GifFrame& frame : frames) {
        const std::vector<int> pixels = frame.pixels.empty()
            ? std::vector<int>(static_cast<std::size_t>(frame.width * frame.height), frame.fill)
            : frame.pixels;
        bytes += gif::Control(frame.delay, frame.disposal, frame.transparent)
            + gif::Descriptor(frame.left, frame.top, frame.width, frame.height)
            + gif::Pixels(2, pixels);
    }
    return bytes + ";";
}

inline std::string AsText(const std::vector<std::uint8_t>& bytes)
{
    return { bytes.begin(), bytes.end() };
}

// An image loaded from bytes that live as long as it does, as a loader's source does while it
// decodes.
struct LoadedImage {
    // Without a force-background value of the caller's, the image points at its own.
    explicit LoadedImage(std::string file, const std::string& name = "x.gif", bool decode = true,
        int animationControl = PlaybackStart, const platform::com::LONG* force = nullptr)
        : bytes(std::move(file))
        , reader(bytes)
        , image(force ? force : &forceBackground)
    {
        result = image.Load(&reader, name, decode, animationControl);
    }
    std::string bytes;
    marvik::testing::MemoryByteReader reader;
    platform::com::LONG forceBackground = 0;
    CHtmlImage image;
    int result = 0;
};

} // namespace marvik::test
