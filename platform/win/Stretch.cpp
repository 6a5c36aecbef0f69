#include "platform/win/Stretch.h"

#include "platform/win/Dib.h"
#include "platform/win/DibLines.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>

namespace platform::win {
namespace {

constexpr QRgb kTransparent = 0;
constexpr QRgb kOpaque = 0xFF000000;

bool withinBudget(const base::Rect& area)
{
    return !area.isEmpty() && area.width() <= kDibMaxSide && area.height() <= kDibMaxSide;
}

// The lines of a 32-bit image at given columns.
class ImageLines {
public:
    explicit ImageLines(const QImage& image)
        : image_(image)
        , alpha_(image.format() != QImage::Format_RGB32)
    {
    }

    bool read(int y, std::span<const int> columns, QRgb* out) const
    {
        if (y < 0 || y >= image_.height())
            return false;
        const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        const std::size_t count = columns.size();
        for (std::size_t i = 0; i < count; ++i)
            out[i] = alpha_ ? line[columns[i]] : line[columns[i]] | kOpaque;
        return true;
    }

    // Bitmaps are read as they come: only a DIB's lines are brought in ahead.
    void prefetch(int, std::span<const int>) const { }
    int width() const { return image_.width(); }
    bool opaque() const { return !alpha_; }

private:
    const QImage& image_;
    bool alpha_;
};

// Reads the plan's source pixels into the lines lineAt(i) gives (from the area's left), each
// source line once: a line showing the same source line as the one before is copied from it.
// Columns the source leaves are left as they are, and so are lines not there.
template <typename Lines, typename LineAt>
void fillLines(const Lines& lines, const StretchPlan& plan, LineAt lineAt)
{
    const std::size_t bytes = plan.columns.size() * sizeof(QRgb);
    const QRgb* previous = nullptr;
    int shown = INT_MIN;
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
        QRgb* out = lineAt(static_cast<int>(i)) + plan.first;
        if (plan.lines[i] != shown) {
            shown = plan.lines[i];
            // The next source line's bytes arrive while this one is read.
            const auto next = std::find_if(plan.lines.begin() + static_cast<std::ptrdiff_t>(i),
                plan.lines.end(), [&](int line) { return line != shown; });
            if (next != plan.lines.end())
                lines.prefetch(*next, plan.columns);
            previous = lines.read(shown, plan.columns, out) ? out : nullptr;
        } else if (previous) {
            std::memcpy(out, previous, bytes);
        }
    }
}

template <typename Lines>
QImage stretchInto(
    const Lines& lines, const base::Rect& part, const StretchTarget& target, const base::Rect& area)
{
    if (!withinBudget(area) || part.isEmpty() || target.device.isEmpty())
        return {};
    QImage image(area.width(), area.height(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    const qsizetype stride = image.bytesPerLine();
    uchar* origin = image.bits();
    fillLines(lines, planStretch(lines.width(), part, target, area),
        [&](int line) { return reinterpret_cast<QRgb*>(origin + line * stride); });
    return image;
}

} // namespace

std::vector<int> stretchAxis(
    long long start, long long length, int sourceLength, bool mirror, int from, int to)
{
    std::vector<int> picked;
    if (length <= 0 || sourceLength <= 0 || to <= from)
        return picked;
    picked.resize(static_cast<std::size_t>(to - from));
    // The raster engine's own arithmetic: the step and the first pixel's place in 16.16, from
    // each device pixel's centre.
    const double scale = static_cast<double>(sourceLength) / static_cast<double>(length);
    const auto step = static_cast<long long>(static_cast<int>(0x10000 * scale));
    const double centre = static_cast<double>(from) + 0.5 - static_cast<double>(start);
    long long at = static_cast<long long>(std::ceil(centre * scale * 65536)) - 1;
    for (int& source : picked) {
        source = static_cast<int>(std::clamp(at >> 16, 0LL, sourceLength - 1LL));
        at += step;
    }
    if (mirror) {
        for (int& source : picked)
            source = sourceLength - 1 - source;
    }
    return picked;
}

StretchPlan planStretch(
    int sourceWidth, const base::Rect& part, const StretchTarget& target, const base::Rect& area)
{
    const base::Rect& device = target.device;
    StretchPlan plan;
    plan.width = static_cast<std::size_t>(std::max(area.width(), 0));
    std::vector<int>& columns = plan.columns;
    columns = stretchAxis(
        device.left, device.width(), part.width(), target.mirrorX, area.left, area.right);
    plan.lines = stretchAxis(
        device.top, device.height(), part.height(), target.mirrorY, area.top, area.bottom);
    for (int& line : plan.lines)
        line += part.top;
    // Columns outside the source show nothing: only those inside are read.
    std::size_t first = columns.size();
    std::size_t end = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i] += part.left;
        if (columns[i] >= 0 && columns[i] < sourceWidth) {
            first = std::min(first, i);
            end = i + 1;
        }
    }
    // Mirrored or not, the columns inside the source form one run.
    plan.first = std::min(first, end);
    columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(end), columns.end());
    columns.erase(columns.begin(), columns.begin() + static_cast<std::ptrdiff_t>(plan.first));
    return plan;
}

QImage stretchedDib(const Dib& dib, const base::Rect& part, const Dib* mask,
    const StretchTarget& target, const base::Rect& area)
{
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
    const QImage converted = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return stretchInto(ImageLines(converted), part, target, area);
}

bool drawStretchedDib(QImage& image, const Dib& dib, const base::Rect& part, const Dib* mask,
    const StretchTarget& target, const base::Rect& area)
{
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (mask && (mask->width() != dib.width() || mask->height() != dib.height()))
        return true;
    const base::Rect bounds = area.intersected({ 0, 0, image.width(), image.height() });
    if (bounds.isEmpty() || part.isEmpty() || target.device.isEmpty())
        return true;
    // The painter draws on these very bytes: writing through them, as it does, keeps what it drew.
    const qsizetype stride = image.bytesPerLine();
    auto* origin = const_cast<uchar*>(image.constBits());
    const auto lineAt = [&](int line) {
        return reinterpret_cast<QRgb*>(origin + (bounds.top + line) * stride) + bounds.left;
    };
    const DibLines lines(dib, mask);
    const StretchPlan plan = planStretch(dib.width(), part, target, bounds);
    // Opaque lines covering the area are read straight into the image.
    if (lines.opaque() && plan.whole()) {
        fillLines(lines, plan, lineAt);
        return true;
    }
    // Others through a line of their own, of which only the pixels shown are copied.
    std::vector<QRgb> pixels(plan.width, kTransparent);
    int shown = INT_MIN;
    bool present = false;
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
        if (plan.lines[i] != shown) {
            shown = plan.lines[i];
            present = lines.read(shown, plan.columns, pixels.data() + plan.first);
        }
        if (present)
            composeLine(lineAt(static_cast<int>(i)), pixels.data(), plan.width, false);
    }
    return true;
}

void composeLine(QRgb* out, const QRgb* pixels, std::size_t count, bool opaque)
{
    if (opaque) {
        std::memcpy(out, pixels, count * sizeof(QRgb));
        return;
    }
    for (std::size_t x = 0; x < count; ++x) {
        if (pixels[x] != kTransparent)
            out[x] = pixels[x];
    }
}

} // namespace platform::win
