#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Device-independent bitmaps: the header, the colour table and the rows, bottom-up, of the pictures
// the decoders fill. Pictures come from hostile files, so reading one checks every size against
// the bytes given and a budget before it trusts it.
namespace platform::win {

// The 40-byte header, little-endian in memory.
struct BitmapInfoHeader {
    static constexpr std::size_t kSize = 40;

    std::uint32_t biSize = kSize;
    std::int32_t biWidth = 0;
    // Positive: rows stored bottom-up, the only order read here.
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;

    // From the first 40 bytes; none when fewer are given.
    static std::optional<BitmapInfoHeader> read(std::span<const std::uint8_t> bytes);
    // Into the first 40 bytes, which the caller provides.
    void write(std::span<std::uint8_t> bytes) const;
};

// One colour-table entry, as stored: blue, green, red and a reserved byte.
struct RgbQuad {
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
    bool operator==(const RgbQuad&) const = default;
};

// Uncompressed rows: the only kind read here (the decoders expand runs).
inline constexpr std::uint32_t BI_RGB = 0;

// The budget: no side longer and no colour table larger than this is read.
inline constexpr int kDibMaxSide = 10000;
inline constexpr int kDibMaxColors = 256;

// Bytes in one row: ((width × bits + 31) / 32) × 4, in 64 bits so that no width overflows it.
std::uint64_t dibStride(std::int64_t width, int bitCount);

// The entries of the colour table that a header implies: biClrUsed when set, else 2 ^ bits for
// up to 8 bits and none above.
std::uint64_t dibColorCount(const BitmapInfoHeader& header);

// A view of a DIB in memory that the caller keeps alive: the header's fields, the colour table
// and the rows that are present. Rows count from the bottom (row 0 is the picture's last line),
// as they are stored. The depths read are 1, 4 and 8 bits through the table, 16 bits as 5-5-5,
// and 24 and 32 bits as blue, green, red (and an unused byte).
class Dib {
public:
    // A DIB packed in one block: the header, the colour table right after it, then the rows.
    // Refused (none) when the header is short or is not an uncompressed bottom-up one of a depth
    // above, when a side is 0 or beyond the budget, when the table is larger than the budget or
    // than the block. The rows present are those the block holds whole, from row 0; the rest
    // are left out, never read.
    static std::optional<Dib> fromPacked(std::span<const std::uint8_t> block);
    // The same with the table's size given (a picture may keep fewer entries than its header
    // says).
    static std::optional<Dib> fromPacked(
        std::span<const std::uint8_t> block, std::uint64_t colorCount);

    int width() const { return width_; }
    int height() const { return height_; }
    int bitCount() const { return bitCount_; }
    std::size_t stride() const { return stride_; }

    int colorCount() const { return colorCount_; }
    // Black for an index past the table.
    RgbQuad color(int index) const;

    // The rows present: firstRow() up to firstRow() + rowCount().
    int firstRow() const { return firstRow_; }
    int rowCount() const { return rowCount_; }
    bool hasRow(int row) const { return row >= firstRow_ && row < firstRow_ + rowCount_; }
    // The same DIB with only the rows from first to first + count present (and still held), as
    // a decoder has filled them.
    Dib onlyRows(int first, int count) const;
    // The bytes of a row present; null for any other.
    const std::uint8_t* row(int row) const;

private:
    Dib() = default;

    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    std::size_t stride_ = 0;
    int colorCount_ = 0;
    const std::uint8_t* table_ = nullptr;
    const std::uint8_t* rows_ = nullptr;
    int firstRow_ = 0;
    int rowCount_ = 0;
};

} // namespace platform::win
