/*
 * Builds BMP files in memory, byte by byte and low byte first. PackRows or one of the run-length
 * encoders makes the pixel bytes, the caller stores them in a BmpFile, and WriteBmp puts the
 * headers, masks and table in front of them. Nothing checks that the fields agree with the pixels,
 * so a test can write a contradictory header, and one that wants a valid file has to set the size,
 * bits and compression to match.
 */
#include "control/render/tests/BmpWriter.h"

#include "platform/win/tests/DibFixture.h"

#include <algorithm>

namespace marvik::test {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    put16(out, value);
    put16(out, value >> 16);
}

// Rows of indices as runs of 8 or 4 bits. Runs of three or more equal values are encoded runs;
// stretches between them of three or more pixels are absolute runs, shorter ones encoded runs.
std::vector<std::uint8_t> encodeRle(int bits, const std::vector<std::vector<std::uint8_t>>& rows)
{
    std::vector<std::uint8_t> out;
    const auto runAt = [](const std::vector<std::uint8_t>& row, std::size_t at) {
        std::size_t end = at;
        while (end < row.size() && end - at < 255 && row[end] == row[at])
            ++end;
        return end - at;
    };
    const auto encoded = [&](std::size_t count, std::uint8_t value) {
        out.push_back(static_cast<std::uint8_t>(count));
        out.push_back(bits == 8 ? value : static_cast<std::uint8_t>(value << 4 | value));
    };
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const std::vector<std::uint8_t>& row = rows[y];
        for (std::size_t x = 0; x < row.size();) {
            const std::size_t run = runAt(row, x);
            if (run >= 3) {
                encoded(run, row[x]);
                x += run;
                continue;
            }
            // Gathers runs of one or two pixels until a longer run, the row's end or 255 pixels,
            // the most a count byte holds.
            std::size_t end = x;
            while (end < row.size() && end - x < 255 && runAt(row, end) < 3)
                end += std::min(runAt(row, end), 255 - (end - x));
            // After a zero byte the counts 0, 1 and 2 are escape codes, so an absolute run needs
            // at least three pixels. At 8 bits the row 1 2 3 3 3 has the stretch 1 2, written 01
            // 01 01 02, and then the run 03 03.
            if (end - x < 3) {
                for (; x < end; x += runAt(row, x))
                    encoded(runAt(row, x), row[x]);
                continue;
            }
            out.push_back(0);
            out.push_back(static_cast<std::uint8_t>(end - x));
            std::size_t bytes = 0;
            for (std::size_t i = x; i < end; i += bits == 8 ? 1 : 2, ++bytes) {
                if (bits == 8)
                    out.push_back(row[i]);
                else
                    out.push_back(
                        static_cast<std::uint8_t>(row[i] << 4 | (i + 1 < end ? row[i + 1] : 0)));
            }
            // Absolute runs are padded to 16 bits, while their count is in pixels: five 4-bit
            // pixels take 3 bytes and one of padding.
            if (bytes % 2 == 1)
                out.push_back(0);
            x = end;
        }
        out.push_back(0);
        // The last row gets the end of bitmap in place of an end of line. No rows at all give no
        // bytes.
        out.push_back(y + 1 == rows.size() ? 1 : 0);
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> WriteBmp(const BmpFile& file)
{
    const bool core = file.headerSize == 12;
    const std::size_t entrySize = core ? 3 : 4;
    const std::size_t headerBytes = core ? 12 : 40;
    // Counts the bytes really written, whatever headerSize claims: a 40-byte header with 256 table
    // entries puts the pixels at 14 + 40 + 1024 = 1078.
    const std::size_t offset
        = 14 + headerBytes + 4 * file.masks.size() + entrySize * file.table.size();
    std::vector<std::uint8_t> out(file.signature.begin(), file.signature.end());
    // Cuts a longer signature and fills a shorter one with zeros, so the fields after it keep
    // their places.
    out.resize(2);
    put32(out, static_cast<std::uint32_t>(offset + file.pixels.size()));
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(offset));
    put32(out, file.headerSize);
    if (core) {
        put16(out, static_cast<std::uint32_t>(file.width));
        put16(out, static_cast<std::uint32_t>(file.height));
        put16(out, file.planes);
        put16(out, file.bits);
    } else {
        put32(out, static_cast<std::uint32_t>(file.width));
        put32(out, static_cast<std::uint32_t>(file.height));
        put16(out, file.planes);
        put16(out, file.bits);
        put32(out, file.compression);
        put32(out, static_cast<std::uint32_t>(file.pixels.size()));
        put32(out, 2835);
        put32(out, 2835);
        put32(out, file.colorsUsed);
        put32(out, 0);
    }
    for (const std::uint32_t mask : file.masks)
        put32(out, mask);
    for (const platform::win::RgbQuad& entry : file.table) {
        out.push_back(entry.rgbBlue);
        out.push_back(entry.rgbGreen);
        out.push_back(entry.rgbRed);
        if (!core)
            out.push_back(entry.rgbReserved);
    }
    out.insert(out.end(), file.pixels.begin(), file.pixels.end());
    return out;
}

std::vector<std::uint8_t> PackRows(int bits, const std::vector<std::vector<std::uint32_t>>& rows)
{
    std::vector<std::uint8_t> out;
    for (const std::vector<std::uint32_t>& row : rows) {
        // The stride comes from each row's own length, and the bytes start as zero, which leaves
        // the padding zero: three 24-bit pixels fill 9 of 12 bytes.
        std::vector<std::uint8_t> packed(
            static_cast<std::size_t>(platform::win::dibStride(static_cast<int>(row.size()), bits)));
        for (std::size_t x = 0; x < row.size(); ++x)
            platform::win::test::putPixel(packed.data(), bits, static_cast<int>(x), row[x]);
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

std::vector<std::uint8_t> EncodeRle8(const std::vector<std::vector<std::uint8_t>>& rows)
{
    return encodeRle(8, rows);
}

// Indices have to be below 16, since two share a byte: an encoded run of 5 stores 0x55.
std::vector<std::uint8_t> EncodeRle4(const std::vector<std::vector<std::uint8_t>>& rows)
{
    return encodeRle(4, rows);
}

} // namespace marvik::test
