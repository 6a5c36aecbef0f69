#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace marvik::test {

// Samples for libjpeg's compressor: rows top-down, components a pixel as the colour space has
// them (RGB, grey or CMYK).
struct JpegPicture {
    int width = 0;
    int height = 0;
    J_COLOR_SPACE space = JCS_RGB;
    int components = 3;
    std::vector<std::uint8_t> samples;
    // The components of the pixel at x, y.
    const std::uint8_t* at(int x, int y) const
    {
        return samples.data() + (static_cast<std::size_t>(y) * width + x) * components;
    }
};

// 16 x 8 blocks of solid colour, each side pixels square, in the given colour space. Block
// (column, row) has its own colour; every component varies across the blocks, from 40 to 210.
JpegPicture SolidBlocks(int side, J_COLOR_SPACE space);

// A picture of any size with smoothly varying colour, as photographs have it.
JpegPicture Photo(int width, int height, J_COLOR_SPACE space);

struct JpegSettings {
    int quality = 90;
    bool progressive = false;
    // A scan script of its own, in place of libjpeg's.
    std::vector<jpeg_scan_info> scans = {};
    // An application marker of this many bytes ahead of the picture, which decoders skip.
    std::size_t markerBytes = 0;
    // Restart markers every so many MCU rows; none for 0.
    int restartRows = 0;
};

std::vector<std::uint8_t> Compress(const JpegPicture& picture, const JpegSettings& settings = {});

// For one component: the DC scan, then each coefficient alone, first at its lowest bits of
// precision and then refined bit by bit: 1 + 63 x (bits + 1) scans.
std::vector<jpeg_scan_info> SingleCoefficientScans(int bits);

// Rows decoded by libjpeg itself into a new buffer, top-down, as many a call as it gives, in the
// output colour space given.
struct DirectDecode {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    std::unique_ptr<std::uint8_t[]> samples;
    const std::uint8_t* row(int y) const { return samples.get() + stride * y; }
};
DirectDecode DecodeDirect(const std::vector<std::uint8_t>& bytes, J_COLOR_SPACE out);

} // namespace marvik::test
