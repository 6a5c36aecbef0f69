#pragma once

#include "platform/win/Dib.h"

#include <QColor>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform::win::test {

// A pixel as a test writes it: the value stored (a table index up to 8 bits, the 5-5-5 word at 16
// bits, 0xRRGGBB at 24 and 32 bits) and the colour it must show.
struct Sample {
    std::uint32_t stored;
    QColor shows;
};

// A picture of top-down rows of samples, packed as a DIB block.
struct DibPicture {
    int width = 0;
    int height = 0;
    int bits = 8;
    std::vector<RgbQuad> table;
    std::vector<std::vector<Sample>> rows; // rows[y][x], y from the top
};

inline void putPixel(std::uint8_t* row, int bits, int x, std::uint32_t value)
{
    const auto at = static_cast<std::size_t>(x);
    switch (bits) {
    case 1:
        row[at / 8] |= static_cast<std::uint8_t>((value & 1) << (7 - at % 8));
        break;
    case 4:
        row[at / 2] |= static_cast<std::uint8_t>((value & 0xF) << (at % 2 ? 0 : 4));
        break;
    case 8:
        row[at] = static_cast<std::uint8_t>(value);
        break;
    case 16:
        row[2 * at] = static_cast<std::uint8_t>(value);
        row[2 * at + 1] = static_cast<std::uint8_t>(value >> 8);
        break;
    default: {
        const std::size_t size = bits / 8;
        row[size * at] = static_cast<std::uint8_t>(value); // blue
        row[size * at + 1] = static_cast<std::uint8_t>(value >> 8);
        row[size * at + 2] = static_cast<std::uint8_t>(value >> 16); // red
    }
    }
}

// The block: header, table, rows bottom-up.
inline std::vector<std::uint8_t> pack(const DibPicture& picture)
{
    BitmapInfoHeader header;
    header.biWidth = picture.width;
    header.biHeight = picture.height;
    header.biBitCount = static_cast<std::uint16_t>(picture.bits);
    header.biClrUsed = static_cast<std::uint32_t>(picture.table.size());
    const std::size_t stride = static_cast<std::size_t>(dibStride(picture.width, picture.bits));
    std::vector<std::uint8_t> block(
        BitmapInfoHeader::kSize + 4 * picture.table.size() + stride * picture.height);
    header.write(block);
    std::uint8_t* at = block.data() + BitmapInfoHeader::kSize;
    for (const RgbQuad& entry : picture.table) {
        *at++ = entry.rgbBlue;
        *at++ = entry.rgbGreen;
        *at++ = entry.rgbRed;
        *at++ = entry.rgbReserved;
    }
    for (int y = picture.height - 1; y >= 0; --y, at += stride) {
        for (int x = 0; x < picture.width; ++x)
            putPixel(at, picture.bits, x, picture.rows[y][x].stored);
    }
    return block;
}

inline RgbQuad quad(int red, int green, int blue)
{
    return { static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green),
        static_cast<std::uint8_t>(red), 0 };
}

// A copy of bytes in a block of exactly their size, so that AddressSanitizer sees any read past
// them.
class ExactBytes {
public:
    explicit ExactBytes(std::span<const std::uint8_t> bytes)
        : size_(bytes.size())
        , bytes_(std::make_unique<std::uint8_t[]>(bytes.size()))
    {
        std::copy(bytes.begin(), bytes.end(), bytes_.get());
    }
    std::span<const std::uint8_t> span() const { return { bytes_.get(), size_ }; }

private:
    std::size_t size_;
    std::unique_ptr<std::uint8_t[]> bytes_;
};

} // namespace platform::win::test
