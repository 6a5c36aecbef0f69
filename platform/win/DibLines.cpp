/*
 * Turns stored DIB rows into 32-bit colours, one line per call. The constructor fills the colour
 * tables that depths up to 8 bits look their pixels up in; read() then maps the line to its stored
 * row, picks a loop for consecutive or scattered columns, and clears masked pixels last. The DIB
 * and the mask are held, not copied, so both must outlive the object.
 */
#include "platform/win/DibLines.h"

#include "platform/win/Dib.h"
#include "platform/win/Widening.h"

#include <algorithm>
#include <cstring>

namespace platform::win {
namespace {

constexpr QRgb kMaskedOut = 0;
// The bytes the processor brings into its cache at a time.
constexpr std::size_t kLineBytes = 64;
constexpr QRgb kOpaqueAlpha = 0xFF000000;

// Five bits widened to eight, so that 31 gives 255.
unsigned fiveToEight(unsigned value)
{
    // The top bits are repeated at the bottom: 16 gives 128 | 4 = 132, and 0 stays 0.
    return (value << 3) | (value >> 2);
}

// A little-endian 5-5-5 word.
QRgb from555(const std::uint8_t* pixel)
{
    const unsigned value = pixel[0] | pixel[1] << 8;
    // Bit 15 is ignored: 0x7C00 has red 31 and nothing else, giving 0xFFFF0000.
    return kOpaqueAlpha | fiveToEight((value >> 10) & 31) << 16
        | fiveToEight((value >> 5) & 31) << 8 | fiveToEight(value & 31);
}

// The fastest loops this processor runs.
void widen24(const std::uint8_t* in, QRgb* out, std::size_t count)
{
    // Chosen on the first call and kept for the process; front() needs at least one entry in the
    // list.
    static const Widen widen = widenings24().front();
    widen(in, out, count);
}

void widen32(const std::uint8_t* in, QRgb* out, std::size_t count)
{
    static const Widen widen = widenings32().front();
    widen(in, out, count);
}

} // namespace

DibLines::DibLines(const Dib& dib, const Dib* mask)
    : dib_(dib)
    , mask_(mask)
{
    // Deeper pixels carry their own colour and never look at the tables.
    if (dib.bitCount() > 8)
        return;
    for (int i = 0; i < 256; ++i) {
        const RgbQuad entry = dib.color(i);
        table_[static_cast<std::size_t>(i)]
            = kOpaqueAlpha | entry.rgbRed << 16 | entry.rgbGreen << 8 | entry.rgbBlue;
    }
    if (dib.bitCount() != 1)
        return;
    // The leftmost pixel is the highest bit: value 2 (0010) holds table entries 0, 0, 1, 0.
    for (std::size_t value = 0; value < quads_.size(); ++value) {
        for (std::size_t pixel = 0; pixel < 4; ++pixel)
            quads_[value][pixel] = table_[(value >> (3 - pixel)) & 1];
    }
}

int DibLines::width() const
{
    return dib_.width();
}

bool DibLines::has(int y) const
{
    return y >= 0 && y < dib_.height() && dib_.hasRow(dib_.height() - 1 - y);
}

void DibLines::prefetch(int y, std::span<const int> columns) const
{
    if (columns.empty() || !has(y))
        return;
    // Mirrored columns run downwards, so either end may be the lower one.
    const auto [low, high] = std::minmax(columns.front(), columns.back());
    const auto bits = static_cast<std::size_t>(dib_.bitCount());
    // At 24 bits, columns 10 to 19 give from = 30 and to = 60, the end being exclusive.
    const std::size_t from = static_cast<std::size_t>(low) * bits / 8;
    const std::size_t to = (static_cast<std::size_t>(high) + 1) * bits / 8;
    // Columns far apart leave most of the line's bytes unread.
    if (to - from > kLineBytes * columns.size())
        return;
    const std::uint8_t* row = dib_.row(dib_.height() - 1 - y);
    for (std::size_t at = from; at < to; at += kLineBytes)
        __builtin_prefetch(row + at);
}

bool DibLines::read(int y, std::span<const int> columns, QRgb* out) const
{
    if (!has(y))
        return false;
    const int stored = dib_.height() - 1 - y;
    const std::uint8_t* row = dib_.row(stored);
    const std::size_t count = columns.size();
    // Only the two ends are compared (5 to 8 with count 4: 3 == 3), so the columns between them
    // must rise evenly. A mirrored line has a negative difference and goes to readPicked().
    const int* at = columns.data();
    // Unstretched and unmirrored: the columns run one by one.
    if (count > 1 && at[count - 1] - at[0] == static_cast<int>(count) - 1)
        readRun(row, at[0], count, out);
    else
        readPicked(row, at, count, out);
    // Runs after the colours are written, because it overwrites them. The mask is read at the same
    // stored row; if that row is null, the line stays opaque.
    if (const std::uint8_t* maskRow = mask_ ? mask_->row(stored) : nullptr) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto x = static_cast<unsigned>(at[i]);
            if ((maskRow[x / 8] >> (7 - x % 8)) & 1)
                out[i] = kMaskedOut;
        }
    }
    return true;
}

void DibLines::readRun(const std::uint8_t* row, int first, std::size_t count, QRgb* out) const
{
    const auto from = static_cast<std::size_t>(first);
    switch (dib_.bitCount()) {
    // Below 8 bits a pixel may start inside a byte, so these two get the whole row and the column
    // instead of an advanced pointer.
    case 1:
        readRun1(row, first, count, out);
        return;
    case 4:
        readRun4(row, first, count, out);
        return;
    case 8: {
        const std::uint8_t* pixel = row + from;
        for (std::size_t i = 0; i < count; ++i)
            out[i] = table_[pixel[i]];
        return;
    }
    case 16: {
        const std::uint8_t* pixel = row + 2 * from;
        for (std::size_t i = 0; i < count; ++i, pixel += 2)
            out[i] = from555(pixel);
        return;
    }
    case 24:
        widen24(row + 3 * from, out, count);
        return;
    default:
        widen32(row + 4 * from, out, count);
    }
}

// Pixel by pixel up to the edge of half a byte, then four pixels at a time.
void DibLines::readRun1(const std::uint8_t* row, int first, std::size_t count, QRgb* out) const
{
    auto x = static_cast<std::size_t>(first);
    std::size_t i = 0;
    const auto one = [&] {
        out[i++] = table_[(row[x / 8] >> (7 - x % 8)) & 1];
        ++x;
    };
    // With first = 6 and count = 9, this reads columns 6 and 7, the next loop 8 to 11 in one copy,
    // and the last one 12 to 14.
    while (i < count && x % 4)
        one();
    for (; i + 4 <= count; i += 4, x += 4) {
        // x is a multiple of four here: x % 8 is 0 for the high half, which holds the left four
        // pixels, and 4 for the low half.
        const unsigned value = (row[x / 8] >> (x % 8 ? 0 : 4)) & 0xF;
        std::memcpy(out + i, quads_[value].data(), sizeof(quads_[value]));
    }
    while (i < count)
        one();
}

void DibLines::readRun4(const std::uint8_t* row, int first, std::size_t count, QRgb* out) const
{
    auto x = static_cast<std::size_t>(first);
    std::size_t i = 0;
    // An odd column is the low half of its byte. Reading it first leaves x even, so that each
    // later byte gives two whole pixels: x = 3 reads byte 1, then x is 4.
    if (x % 2 && i < count)
        out[i++] = table_[row[x++ / 2] & 0xF];
    for (; i + 2 <= count; i += 2, x += 2) {
        const std::uint8_t pair = row[x / 2];
        out[i] = table_[pair >> 4];
        out[i + 1] = table_[pair & 0xF];
    }
    // A last single pixel has an even column, hence the high half.
    if (i < count)
        out[i] = table_[row[x / 2] >> 4];
}

void DibLines::readPicked(
    const std::uint8_t* row, const int* at, std::size_t count, QRgb* out) const
{
    // Columns may skip, repeat or run backwards, so each pixel's place is worked out from its own
    // column alone.
    switch (dib_.bitCount()) {
    case 1:
        for (std::size_t i = 0; i < count; ++i) {
            const auto x = static_cast<unsigned>(at[i]);
            out[i] = table_[(row[x / 8] >> (7 - x % 8)) & 1];
        }
        break;
    case 4:
        for (std::size_t i = 0; i < count; ++i) {
            const auto x = static_cast<unsigned>(at[i]);
            out[i] = table_[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
        }
        break;
    case 8:
        for (std::size_t i = 0; i < count; ++i)
            out[i] = table_[row[at[i]]];
        break;
    case 16:
        for (std::size_t i = 0; i < count; ++i)
            out[i] = from555(row + 2 * static_cast<std::size_t>(at[i]));
        break;
    default: {
        const std::size_t size = static_cast<std::size_t>(dib_.bitCount()) / 8;
        for (std::size_t i = 0; i < count; ++i)
            out[i] = opaqueFromBgr(row + size * static_cast<std::size_t>(at[i]));
    }
    }
}

} // namespace platform::win
