#pragma once

#include "platform/win/Dib.h"

#include <cstdint>
#include <string>
#include <vector>

namespace marvik::test {

// A BMP file as a test writes it, every header field free to take any value. A header size of 12
// writes the core header's 16-bit fields (and the table in three-byte entries); any other size
// writes the 40-byte layout after it. Masks, when given, follow the header.
struct BmpFile {
    std::string signature = "BM";
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bits = 8;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> masks;
    std::vector<platform::win::RgbQuad> table;
    std::vector<std::uint8_t> pixels;
};

std::vector<std::uint8_t> WriteBmp(const BmpFile& file);

// Uncompressed pixel data, rows bottom-up, each padded to 4 bytes. A value is a table index up to
// 8 bits, the stored word at 16 bits, 0xRRGGBB at 24 and 32 bits.
std::vector<std::uint8_t> PackRows(int bits, const std::vector<std::vector<std::uint32_t>>& rows);

// Run-length data of rows of indices (bottom-up), as an encoder writes it: runs of a repeated
// value, absolute runs for the rest, an end of line after each row and an end of bitmap last.
std::vector<std::uint8_t> EncodeRle8(const std::vector<std::vector<std::uint8_t>>& rows);
std::vector<std::uint8_t> EncodeRle4(const std::vector<std::vector<std::uint8_t>>& rows);

} // namespace marvik::test
