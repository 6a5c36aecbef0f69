/*
 * Turns stored bitmap rows into Qt images and cuts parts out of existing images. A conversion
 * picks the image format from whether the part is fully covered, then walks it top-down, clearing
 * each line before writing the pixels that exist. The parts asked for may reach outside the
 * picture, so columns are clamped and missing rows skipped.
 */
#include "platform/win/DibImage.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace platform::win {
namespace {

constexpr QRgb kTransparent = 0;

bool withinBudget(const base::Rect& part)
{
    return !part.isEmpty() && part.width() <= kDibMaxSide && part.height() <= kDibMaxSide;
}

QRgb opaque(int red, int green, int blue)
{
    return qRgb(red, green, blue);
}

// Five bits widened to eight, so that 31 gives 255.
int widen5(unsigned value)
{
    return static_cast<int>((value << 3) | (value >> 2));
}

// The table as Qt colours; indexes past it give black.
std::array<QRgb, 256> tableOf(const Dib& dib)
{
    // Always 256 entries, whatever the DIB's colour count, so an index of up to 8 bits stays
    // inside the array.
    std::array<QRgb, 256> table;
    for (int i = 0; i < 256; ++i) {
        const RgbQuad entry = dib.color(i);
        table[static_cast<std::size_t>(i)] = opaque(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
    }
    return table;
}

// The colour of pixel x of a stored row.
QRgb pixelOf(const Dib& dib, const std::uint8_t* row, int x, const std::array<QRgb, 256>& table)
{
    const auto at = static_cast<std::size_t>(x);
    switch (dib.bitCount()) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
        return table[(row[at / 8] >> (7 - at % 8)) & 1];
    case 4:
        // An even x takes the high half of the byte, an odd x the low half.
        return table[(row[at / 2] >> (at % 2 ? 0 : 4)) & 0xF];
    case 8:
        return table[row[at]];
    case 16: {
        const unsigned value = row[2 * at] | row[2 * at + 1] << 8;
        return opaque(widen5((value >> 10) & 31), widen5((value >> 5) & 31), widen5(value & 31));
    }
    case 24:
        return opaque(row[3 * at + 2], row[3 * at + 1], row[3 * at]);
    default:
        return opaque(row[4 * at + 2], row[4 * at + 1], row[4 * at]);
    }
}

bool maskBit(const std::uint8_t* maskRow, int x)
{
    const auto at = static_cast<std::size_t>(x);
    // Without a mask row nothing is masked, so the pixel keeps its colour.
    return maskRow && ((maskRow[at / 8] >> (7 - at % 8)) & 1);
}

// Whether every pixel of the part is there and opaque.
bool wholeAndOpaque(const Dib& dib, const base::Rect& part, const Dib* mask)
{
    if (mask || part.left < 0 || part.top < 0 || part.right > dib.width()
        || part.bottom > dib.height())
        return false;
    // The rows present are contiguous, so testing both ends covers the part. At height 10, a part
    // from 2 to 5 needs stored rows 5 to 7.
    return dib.hasRow(dib.height() - part.bottom) && dib.hasRow(dib.height() - 1 - part.top);
}

} // namespace

QImage toQImage(const Dib& dib, const base::Rect& part, const Dib* mask)
{
    if (!withinBudget(part))
        return {};
    if (mask
        && (mask->bitCount() != 1 || mask->width() != dib.width()
            || mask->height() != dib.height()))
        return {};
    QImage image(part.width(), part.height(),
        wholeAndOpaque(dib, part, mask) ? QImage::Format_RGB32
                                        : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const std::array<QRgb, 256> table = tableOf(dib);
    // Keeps x within the stored row; for a part wholly to one side, left is not below right and
    // the pixel loop does nothing.
    const int left = std::max(part.left, 0);
    const int right = std::min(part.right, dib.width());
    for (int y = part.top; y < part.bottom; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y - part.top));
        // Cleared before the row test, since a new QImage's pixels are uninitialised and the
        // skipped ones must come out transparent.
        std::fill(out, out + part.width(), kTransparent);
        // Flips top-down to bottom-up: at height 10, y = 0 reads stored row 9.
        const int stored = dib.height() - 1 - y;
        const std::uint8_t* row = y >= 0 && y < dib.height() ? dib.row(stored) : nullptr;
        if (!row)
            continue;
        const std::uint8_t* maskRow = mask ? mask->row(stored) : nullptr;
        for (int x = left; x < right; ++x)
            out[x - part.left] = maskBit(maskRow, x) ? kTransparent : pixelOf(dib, row, x, table);
    }
    return image;
}

QImage toQImage(const Dib& dib, const Dib* mask)
{
    return toQImage(dib, { 0, 0, dib.width(), dib.height() }, mask);
}

QImage imagePart(const QImage& image, const base::Rect& part)
{
    if (!withinBudget(part) || image.isNull())
        return {};
    const base::Rect bounds { 0, 0, image.width(), image.height() };
    // Equal only when the part lies wholly inside the image; the copy then keeps the image's own
    // format.
    if (part.intersected(bounds) == part)
        return image.copy(base::toQRect(part));
    QImage copy(part.width(), part.height(), QImage::Format_ARGB32_Premultiplied);
    if (copy.isNull())
        return {};
    copy.fill(Qt::transparent);
    QPainter painter(&copy);
    // Source mode replaces pixels, alpha included, instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Moves the part's corner to the origin: a left of -3 leaves three transparent columns before
    // the image.
    painter.drawImage(QPoint(-part.left, -part.top), image);
    return copy;
}

} // namespace platform::win
