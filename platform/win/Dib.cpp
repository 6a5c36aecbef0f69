/*
 * Converts the 40-byte bitmap header to and from little-endian bytes, and builds a view over a
 * packed picture in the caller's memory. The factory checks the header, the sides and the table
 * size first; only then does it set pointers into the block and count the whole rows after the
 * table. Pixels and colours are not copied, so a view and its narrowed copies point into the same
 * block. Later lookups test just their own index and rely on the limits fixed at construction.
 */
#include "platform/win/Dib.h"

#include <algorithm>

namespace platform::win {
namespace {

std::uint32_t read32(const std::uint8_t* p)
{
    // The top byte becomes unsigned before its shift, so a value of 0x80 or more does not land in
    // an int's sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t read16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void write32(std::uint8_t* p, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void write16(std::uint8_t* p, std::uint16_t value)
{
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

bool knownDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

std::optional<BitmapInfoHeader> BitmapInfoHeader::read(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kSize)
        return std::nullopt;
    const std::uint8_t* p = bytes.data();
    BitmapInfoHeader h;
    h.biSize = read32(p);
    h.biWidth = static_cast<std::int32_t>(read32(p + 4));
    h.biHeight = static_cast<std::int32_t>(read32(p + 8));
    h.biPlanes = read16(p + 12);
    h.biBitCount = read16(p + 14);
    h.biCompression = read32(p + 16);
    h.biSizeImage = read32(p + 20);
    h.biXPelsPerMeter = static_cast<std::int32_t>(read32(p + 24));
    h.biYPelsPerMeter = static_cast<std::int32_t>(read32(p + 28));
    h.biClrUsed = read32(p + 32);
    h.biClrImportant = read32(p + 36);
    return h;
}

void BitmapInfoHeader::write(std::span<std::uint8_t> bytes) const
{
    std::uint8_t* p = bytes.data();
    write32(p, biSize);
    write32(p + 4, static_cast<std::uint32_t>(biWidth));
    write32(p + 8, static_cast<std::uint32_t>(biHeight));
    write16(p + 12, biPlanes);
    write16(p + 14, biBitCount);
    write32(p + 16, biCompression);
    write32(p + 20, biSizeImage);
    write32(p + 24, static_cast<std::uint32_t>(biXPelsPerMeter));
    write32(p + 28, static_cast<std::uint32_t>(biYPelsPerMeter));
    write32(p + 32, biClrUsed);
    write32(p + 36, biClrImportant);
}

std::uint64_t dibStride(std::int64_t width, int bitCount)
{
    if (width <= 0 || bitCount <= 0)
        return 0;
    const auto bits = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount);
    // Rounds up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 is 3 words,
    // so 12 bytes.
    return (bits + 31) / 32 * 4;
}

std::uint64_t dibColorCount(const BitmapInfoHeader& header)
{
    // Taken as stored, at any depth and however large; fromPacked applies the limit.
    if (header.biClrUsed != 0)
        return header.biClrUsed;
    if (header.biBitCount <= 8)
        return std::uint64_t { 1 } << header.biBitCount;
    return 0;
}

std::optional<Dib> Dib::fromPacked(std::span<const std::uint8_t> block)
{
    const std::optional<BitmapInfoHeader> header = BitmapInfoHeader::read(block);
    if (!header)
        return std::nullopt;
    return fromPacked(block, dibColorCount(*header));
}

std::optional<Dib> Dib::fromPacked(std::span<const std::uint8_t> block, std::uint64_t colorCount)
{
    const std::optional<BitmapInfoHeader> header = BitmapInfoHeader::read(block);
    if (!header)
        return std::nullopt;
    const BitmapInfoHeader& h = *header;
    // A header may be longer than 40 bytes. The table starts at biSize, so that whole length must
    // lie inside the block.
    if (h.biSize < BitmapInfoHeader::kSize || h.biSize > block.size())
        return std::nullopt;
    if (h.biPlanes != 1 || h.biCompression != BI_RGB || !knownDepth(h.biBitCount))
        return std::nullopt;
    if (h.biWidth <= 0 || h.biWidth > kDibMaxSide || h.biHeight <= 0 || h.biHeight > kDibMaxSide)
        return std::nullopt;
    if (colorCount > static_cast<std::uint64_t>(kDibMaxColors))
        return std::nullopt;
    // Summed in 64 bits after the colour count is limited, so a huge biSize cannot wrap the sum
    // past the check below.
    const std::uint64_t tableEnd = std::uint64_t { h.biSize } + colorCount * 4;
    if (tableEnd > block.size())
        return std::nullopt;

    Dib dib;
    dib.width_ = h.biWidth;
    dib.height_ = h.biHeight;
    dib.bitCount_ = h.biBitCount;
    dib.stride_ = static_cast<std::size_t>(dibStride(h.biWidth, h.biBitCount));
    dib.colorCount_ = static_cast<int>(colorCount);
    dib.table_ = block.data() + h.biSize;
    dib.rows_ = block.data() + tableEnd;
    // The width and depth checks make the stride at least 4, so the divisor is never zero.
    // Division drops a partial last row: 100 bytes at a stride of 12 hold 8 rows.
    const std::uint64_t held = (block.size() - tableEnd) / dib.stride_;
    dib.rowCount_ = static_cast<int>(std::min<std::uint64_t>(held, dib.height_));
    return dib;
}

RgbQuad Dib::color(int index) const
{
    if (index < 0 || index >= colorCount_)
        return {};
    const std::uint8_t* entry = table_ + 4 * static_cast<std::size_t>(index);
    return { entry[0], entry[1], entry[2], entry[3] };
}

Dib Dib::onlyRows(int first, int count) const
{
    Dib narrowed = *this;
    // Intersects the request with the rows already present, in 64 bits so that first + count
    // cannot overflow. With rows 0 to 9 present, onlyRows(6, 10) keeps 6 to 9; without overlap the
    // count becomes 0.
    const long long begin = std::max<long long>(first, firstRow_);
    const long long end = std::min<long long>(static_cast<long long>(first) + std::max(count, 0),
        static_cast<long long>(firstRow_) + rowCount_);
    narrowed.firstRow_ = static_cast<int>(begin);
    narrowed.rowCount_ = static_cast<int>(std::max<long long>(end - begin, 0));
    return narrowed;
}

const std::uint8_t* Dib::row(int row) const
{
    if (!hasRow(row))
        return nullptr;
    // Counted from row 0 even in a narrowed view, because onlyRows leaves rows_ unchanged.
    return rows_ + static_cast<std::size_t>(row) * stride_;
}

} // namespace platform::win
