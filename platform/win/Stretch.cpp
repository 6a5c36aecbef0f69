/*
 * Scales part of a DIB or of a 32-bit image to device pixels, picking one source pixel for each
 * device pixel without blending. stretchAxis works out the source column or row for each device
 * pixel, and stretchLines uses the results to read lines through one of two reader classes with
 * the same interface and pass them to a sink. One sink copies the lines into a new transparent
 * image; the other writes them straight onto an existing image and leaves out transparent pixels.
 */
#include "platform/win/Stretch.h"

#include "platform/win/Dib.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform::win {
namespace {

// Also marks a pixel that is not to be drawn. DIB colours carry kOpaque, so black is 0xFF000000
// and cannot be mistaken for it.
constexpr QRgb kTransparent = 0;
constexpr QRgb kOpaque = 0xFF000000;

// Checked before an image is allocated for the area, so its size stays bounded by kDibMaxSide on
// each side.
bool withinBudget(const base::Rect& area)
{
    return !area.isEmpty() && area.width() <= kDibMaxSide && area.height() <= kDibMaxSide;
}

// Five bits widened to eight, so that 31 gives 255.
unsigned widen5(unsigned value)
{
    // The top three bits are repeated at the bottom: 16 gives 128 | 4 = 132. A shift alone would
    // stop at 248.
    return (value << 3) | (value >> 2);
}

// The lines of a DIB, top-down, read at given columns.
class DibLines {
public:
    // Keeps a reference to the DIB and the mask's pointer, so both must outlive the reader. The
    // table is filled for all 256 indices whatever the depth, so an 8-bit pixel can't index past
    // it.
    DibLines(const Dib& dib, const Dib* mask)
        : dib_(dib)
        , mask_(mask)
    {
        for (int i = 0; i < 256; ++i) {
            const RgbQuad entry = dib.color(i);
            table_[static_cast<std::size_t>(i)]
                = kOpaque | entry.rgbRed << 16 | entry.rgbGreen << 8 | entry.rgbBlue;
        }
    }

    // The colours of line y at the columns, which lie within the picture; false, leaving out
    // untouched, when the line is not there.
    bool read(int y, const std::vector<int>& columns, QRgb* out) const
    {
        if (y < 0 || y >= dib_.height())
            return false;
        const int stored = dib_.height() - 1 - y;
        const std::uint8_t* row = dib_.row(stored);
        if (!row)
            return false;
        const std::size_t count = columns.size();
        const int* at = columns.data();
        // Unstretched and unmirrored: the columns run one by one.
        if (count > 1 && at[count - 1] - at[0] == static_cast<int>(count) - 1) {
            readRun(row, at[0], count, out);
        } else {
            readPicked(row, at, count, out);
        }
        if (const std::uint8_t* maskRow = mask_ ? mask_->row(stored) : nullptr) {
            for (std::size_t i = 0; i < count; ++i) {
                const auto x = static_cast<unsigned>(at[i]);
                // The mask holds one bit a pixel, leftmost in the highest bit: column 10 is bit 5
                // of byte 1. A set bit hides the pixel.
                if ((maskRow[x / 8] >> (7 - x % 8)) & 1)
                    out[i] = kTransparent;
            }
        }
        return true;
    }

    int width() const { return dib_.width(); }
    int height() const { return dib_.height(); }
    // Whether read() leaves no pixel of a line transparent.
    bool opaque() const { return !mask_; }

private:
    // The pixels from column first on.
    void readRun(const std::uint8_t* row, int first, std::size_t count, QRgb* out) const
    {
        switch (dib_.bitCount()) {
        case 8: {
            const std::uint8_t* pixel = row + first;
            for (std::size_t i = 0; i < count; ++i)
                out[i] = table_[pixel[i]];
            return;
        }
        case 24: {
            const std::uint8_t* pixel = row + 3 * static_cast<std::size_t>(first);
            // Bytes are stored blue, green, red, so they are swapped into QRgb order.
            for (std::size_t i = 0; i < count; ++i, pixel += 3)
                out[i] = kOpaque | pixel[2] << 16 | pixel[1] << 8 | pixel[0];
            return;
        }
        case 32: {
            const std::uint8_t* pixel = row + 4 * static_cast<std::size_t>(first);
            // The fourth byte is ignored and the pixel made opaque.
            for (std::size_t i = 0; i < count; ++i, pixel += 4)
                out[i] = kOpaque | pixel[2] << 16 | pixel[1] << 8 | pixel[0];
            return;
        }
        // Depths without a loop of their own here, such as 1, 4 and 16 bits, go through readPicked
        // with the run written out as columns.
        default: {
            std::vector<int> columns(count);
            for (std::size_t i = 0; i < count; ++i)
                columns[i] = first + static_cast<int>(i);
            readPicked(row, columns.data(), count, out);
        }
        }
    }

    void readPicked(const std::uint8_t* row, const int* at, std::size_t count, QRgb* out) const
    {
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
                // The left pixel of a pair is in the high half of the byte: column 5 is the low
                // half of byte 2.
                out[i] = table_[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
            }
            break;
        case 8:
            for (std::size_t i = 0; i < count; ++i)
                out[i] = table_[row[at[i]]];
            break;
        case 16:
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t* pixel = row + 2 * static_cast<std::size_t>(at[i]);
                // Low byte first, then five bits each of red, green and blue below an ignored top
                // bit: 0x7C00 becomes 0xFFFF0000.
                const unsigned value = pixel[0] | pixel[1] << 8;
                out[i] = kOpaque | widen5((value >> 10) & 31) << 16 | widen5((value >> 5) & 31) << 8
                    | widen5(value & 31);
            }
            break;
        default: {
            const std::size_t size = static_cast<std::size_t>(dib_.bitCount()) / 8;
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t* pixel = row + size * static_cast<std::size_t>(at[i]);
                out[i] = kOpaque | pixel[2] << 16 | pixel[1] << 8 | pixel[0];
            }
        }
        }
    }

    const Dib& dib_;
    const Dib* mask_;
    std::array<QRgb, 256> table_ {};
};

// The lines of a 32-bit image at given columns.
class ImageLines {
public:
    // Holds a reference, so the image must outlive the reader. Each pixel is read as a 32-bit
    // QRgb; stretchedBitmap converts other formats first.
    explicit ImageLines(const QImage& image)
        : image_(image)
        , alpha_(image.format() != QImage::Format_RGB32)
    {
    }

    bool read(int y, const std::vector<int>& columns, QRgb* out) const
    {
        if (y < 0 || y >= image_.height())
            return false;
        const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        const std::size_t count = columns.size();
        // The top byte of an RGB32 pixel carries no alpha, so it is set to 0xFF before the pixel
        // goes into an image that has alpha.
        for (std::size_t i = 0; i < count; ++i)
            out[i] = alpha_ ? line[columns[i]] : line[columns[i]] | kOpaque;
        return true;
    }

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool opaque() const { return !alpha_; }

private:
    const QImage& image_;
    bool alpha_;
};

// The stretch of a part over a target, line by line within an area: each line's pixels, with
// whether all of them are opaque, handed to the sink at its offset in the area.
template <typename Lines, typename Sink>
void stretchLines(const Lines& lines, const base::Rect& part, const StretchTarget& target,
    const base::Rect& area, Sink&& sink)
{
    const base::Rect& device = target.device;
    std::vector<int> columns = stretchAxis(
        device.left, device.width(), part.width(), target.mirrorX, area.left, area.right);
    const std::vector<int> rows = stretchAxis(
        device.top, device.height(), part.height(), target.mirrorY, area.top, area.bottom);
    // Columns outside the source show nothing: only those inside are read.
    std::size_t first = columns.size();
    // If no column is inside the source, first stays at the size and end at 0; taking the smaller
    // of the two below then gives an empty run instead of a reversed range.
    std::size_t end = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The axis counts from the part's own edge. With part.left at -2, columns 0 to 4 become -2
        // to 2, and only the last three are read, from offset 2 on.
        columns[i] += part.left;
        if (columns[i] >= 0 && columns[i] < lines.width()) {
            first = std::min(first, i);
            end = i + 1;
        }
    }
    // Mirrored or not, the columns inside the source form one run.
    const std::vector<int> inside(
        columns.begin() + static_cast<std::ptrdiff_t>(std::min(first, end)),
        columns.begin() + static_cast<std::ptrdiff_t>(end));
    const bool whole = inside.size() == columns.size();
    // Shared by all rows. read() writes only from first on and only for the inside columns, so the
    // margins keep this transparent value throughout.
    std::vector<QRgb> pixels(columns.size(), kTransparent);
    int shown = INT_MIN;
    bool present = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = rows[i] + part.top;
        // Enlarging repeats source rows, so a line is read once and its pixels handed out again.
        // The result of the read is kept too: rows that repeat a missing line are skipped without
        // another try.
        if (y != shown) {
            shown = y;
            present = lines.read(y, inside, pixels.data() + first);
        }
        if (present)
            sink(static_cast<int>(i), pixels.data(), whole && lines.opaque());
    }
}

// Gives a null image when there is nothing to stretch, the area is too large or the allocation
// fails.
template <typename Lines>
QImage stretchInto(
    const Lines& lines, const base::Rect& part, const StretchTarget& target, const base::Rect& area)
{
    if (!withinBudget(area) || part.isEmpty() || target.device.isEmpty())
        return {};
    QImage image(area.width(), area.height(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // A new QImage's pixels are uninitialised, and the sink is not called for rows outside the
    // source, so those rows need this fill to be transparent.
    image.fill(Qt::transparent);
    const std::size_t bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
    stretchLines(lines, part, target, area, [&](int line, const QRgb* pixels, bool) {
        std::memcpy(image.scanLine(line), pixels, bytes);
    });
    return image;
}

} // namespace

// Gives one source index for each device pixel from from up to, but not including, to, or an empty
// list if a length or the range is empty. The range may reach beyond the target: indices are
// clamped, so the edge pixel repeats there.
std::vector<int> stretchAxis(
    long long start, long long length, int sourceLength, bool mirror, int from, int to)
{
    std::vector<int> picked;
    if (length <= 0 || sourceLength <= 0 || to <= from)
        return picked;
    picked.reserve(static_cast<std::size_t>(to - from));
    // The raster engine's own arithmetic: the step and the first pixel's place in 16.16, from
    // each device pixel's centre.
    const double scale = static_cast<double>(sourceLength) / static_cast<double>(length);
    // Two source pixels over four device pixels give a step of 32768 and a first place of 16383,
    // so the places 16383, 49151, 81919 and 114687 pick 0, 0, 1, 1.
    const auto step = static_cast<long long>(static_cast<int>(0x10000 * scale));
    const double centre = static_cast<double>(from) + 0.5 - static_cast<double>(start);
    // Taking one off makes a centre that falls exactly between two source pixels choose the lower
    // one: two pixels shrunk to one give 65535, which is index 0 rather than 1.
    long long at = static_cast<long long>(std::ceil(centre * scale * 65536)) - 1;
    for (int x = from; x < to; ++x, at += step) {
        const int source = static_cast<int>(std::clamp(at >> 16, 0LL, sourceLength - 1LL));
        // Mirroring comes after the clamp, so the result stays within the source; the picks 0, 0,
        // 1, 1 become 1, 1, 0, 0.
        picked.push_back(mirror ? sourceLength - 1 - source : source);
    }
    return picked;
}

QImage stretchedDib(const Dib& dib, const base::Rect& part, const Dib* mask,
    const StretchTarget& target, const base::Rect& area)
{
    // The mask is read at the DIB's own rows and columns, so one of another size would be read at
    // places it may not have.
    if (mask && (mask->width() != dib.width() || mask->height() != dib.height()))
        return {};
    return stretchInto(DibLines(dib, mask), part, target, area);
}

QImage stretchedBitmap(const QImage& bitmap, const base::Rect& part, const StretchTarget& target,
    const base::Rect& area)
{
    if (bitmap.isNull())
        return {};
    const QImage::Format format = bitmap.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)
        return stretchInto(ImageLines(bitmap), part, target, area);
    // The reader only refers to its image, so the converted copy is held in a local until the
    // stretch is done.
    const QImage converted = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return stretchInto(ImageLines(converted), part, target, area);
}

// False means the image's format can't be written here and nothing was drawn, so the caller has to
// draw another way. True covers drawn pictures as well as those with nothing to show or a mask of
// the wrong size.
bool drawStretchedDib(QImage& image, const Dib& dib, const base::Rect& part, const Dib* mask,
    const StretchTarget& target, const base::Rect& area)
{
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (mask && (mask->width() != dib.width() || mask->height() != dib.height()))
        return true;
    // Keeps the raw writes below inside the image. The scale still comes from the whole target, so
    // clipping doesn't shift the picture.
    const base::Rect bounds = area.intersected({ 0, 0, image.width(), image.height() });
    if (bounds.isEmpty() || part.isEmpty() || target.device.isEmpty())
        return true;
    // The painter draws on these very bytes: writing through them, as it does, keeps what it drew.
    const qsizetype stride = image.bytesPerLine();
    // bits() would detach an image whose data is shared, and the pixels would then go to a
    // separate copy.
    auto* origin = const_cast<uchar*>(image.constBits());
    const std::size_t bytes = static_cast<std::size_t>(bounds.width()) * sizeof(QRgb);
    stretchLines(
        DibLines(dib, mask), part, target, bounds, [&](int line, const QRgb* pixels, bool opaque) {
            auto* out
                = reinterpret_cast<QRgb*>(origin + (bounds.top + line) * stride) + bounds.left;
            // Set only when there is no mask and every column lies in the source, so the line has
            // no gaps and can be copied whole.
            if (opaque) {
                std::memcpy(out, pixels, bytes);
                return;
            }
            for (int x = 0; x < bounds.width(); ++x) {
                // A DIB pixel is either fully opaque or kTransparent, so a plain store is enough
                // and no blending is needed; skipped pixels keep what the image already shows.
                if (pixels[x] != kTransparent)
                    out[x] = pixels[x];
            }
        });
    return true;
}

} // namespace platform::win
