#pragma once

#include <QRgb>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::win {

class Dib;

// The lines of a DIB, top-down (line 0 is its last row stored), read at given columns as opaque
// colours (0xFFRRGGBB), with the pixels a mask's 1 bits cover transparent (0). A run of columns one
// by one, as a picture drawn at its own size reads, goes through a loop made for its depth.
class DibLines {
public:
    // The mask, when given, is a 1-bit DIB of the picture's size.
    DibLines(const Dib& dib, const Dib* mask);

    // The colours of line y at the columns, which lie within the picture; false, leaving out
    // untouched, when the line is not there.
    bool read(int y, std::span<const int> columns, QRgb* out) const;
    // Brings the bytes read() would read of line y into the processor's cache ahead of it, when
    // the columns are close enough together for most of them to be read.
    void prefetch(int y, std::span<const int> columns) const;
    int width() const;
    // Whether read() leaves no pixel of a line transparent.
    bool opaque() const { return !mask_; }

private:
    // Whether line y is there.
    bool has(int y) const;
    void readRun(const std::uint8_t* row, int first, std::size_t count, QRgb* out) const;
    void readPicked(const std::uint8_t* row, const int* at, std::size_t count, QRgb* out) const;
    void readRun1(const std::uint8_t* row, int first, std::size_t count, QRgb* out) const;
    void readRun4(const std::uint8_t* row, int first, std::size_t count, QRgb* out) const;

    const Dib& dib_;
    const Dib* mask_;
    std::array<QRgb, 256> table_ {};
    // At 1 bit: the colours of the four pixels that each value of half a byte holds.
    std::array<std::array<QRgb, 4>, 16> quads_ {};
};

} // namespace platform::win
