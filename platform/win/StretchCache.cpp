#include "platform/win/StretchCache.h"

#include "platform/win/Dib.h"
#include "platform/win/DibLines.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace platform::win {
namespace {

constexpr int kNothing = -1;
constexpr int kUnset = -2;

// Memory caches let go of, kept for the next caches made: pages the process has not
// touched yet can cost more to come by than a small picture costs to draw, and a page loading
// pictures makes caches and drops them with their pictures one after another. A picture keeps two
// (see COlsPicture); each of up to this many pixels.
constexpr std::size_t kSpares = 2;
constexpr std::size_t kSparePixels = std::size_t { 1 } << 20;

struct Spare {
    std::unique_ptr<QRgb[]> data;
    std::size_t capacity = 0;
};

struct Spares {
    std::mutex lock;
    std::array<Spare, kSpares> kept;
};

// One store for the process under a lock, not one per thread: a thread-local with a destructor in
// a library loaded at run time trips the leak checker's walk over the threads. Never destroyed, so
// that a cache let go of during the process's end still finds it.
Spares& spares()
{
    static Spares& store = *new Spares;
    return store;
}

} // namespace

StretchCache::Pixels::Pixels(Pixels&& other) noexcept
    : data_(std::move(other.data_))
    , capacity_(std::exchange(other.capacity_, 0))
{
}

StretchCache::Pixels& StretchCache::Pixels::operator=(Pixels&& other) noexcept
{
    if (this != &other) {
        release();
        data_ = std::move(other.data_);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

StretchCache::Pixels::~Pixels()
{
    release();
}

bool StretchCache::Pixels::hold(std::size_t count)
{
    if (count <= capacity_)
        return true;
    release();
    Spares& store = spares();
    const std::lock_guard guard(store.lock);
    for (Spare& spare : store.kept) {
        if (count <= spare.capacity) {
            data_ = std::move(spare.data);
            capacity_ = std::exchange(spare.capacity, 0);
            return true;
        }
    }
    data_.reset(new (std::nothrow) QRgb[count]);
    capacity_ = data_ ? count : 0;
    return data_ != nullptr;
}

void StretchCache::Pixels::release()
{
    // In place of the smallest spare, when larger.
    Spares& store = spares();
    const std::lock_guard guard(store.lock);
    std::array<Spare, kSpares>& kept = store.kept;
    Spare& smallest = *std::min_element(kept.begin(), kept.end(),
        [](const Spare& a, const Spare& b) { return a.capacity < b.capacity; });
    if (capacity_ > smallest.capacity && capacity_ <= kSparePixels) {
        smallest.data = std::move(data_);
        smallest.capacity = capacity_;
    }
    data_.reset();
    capacity_ = 0;
}

void StretchCache::expect(const base::Rect& box, int firstFinalRow, int finalRowCount, int mask)
{
    box_ = box;
    firstFinal_ = firstFinalRow;
    finalCount_ = finalRowCount;
    mask_ = mask;
}

std::size_t StretchCache::bytes() const
{
    return pixels_.bytes();
}

void StretchCache::release()
{
    pixels_.release();
    shows_.clear();
    across_ = {};
    plan_ = {};
    down_ = {};
}

bool StretchCache::startOver(const Across& across)
{
    release();
    const auto width = static_cast<std::size_t>(across.extent.width());
    const auto height = static_cast<std::size_t>(across.extent.height());
    if (!pixels_.hold(width * height))
        return false;
    shows_.assign(height, kUnset);
    across_ = across;
    return true;
}

bool StretchCache::rowFinal(int line) const
{
    const int stored = across_.height - 1 - line;
    return stored >= firstFinal_ && stored < firstFinal_ + finalCount_;
}

QRgb* StretchCache::line(int at) const
{
    return pixels_.data()
        + static_cast<std::size_t>(at) * static_cast<std::size_t>(across_.extent.width());
}

bool StretchCache::draw(QPainter& painter, QImage* canvas, const Dib& dib, const base::Rect& part,
    const Dib* mask, const StretchTarget& target, const base::Rect& area, const base::Rect& place,
    const base::Rect& extent)
{
    // The lines kept span the columns the stretch covers within the box.
    base::Rect kept = extent;
    kept.left = std::max(kept.left, target.device.left);
    kept.right = std::min(kept.right, target.device.right);
    if (kept.intersected(area) != area)
        kept = area;
    const Across across { place, kept, target.device.left, target.device.right, target.mirrorX,
        part.left, part.right, dib.width(), dib.height(), dib.bitCount(), mask != nullptr, mask_ };
    if (shows_.empty() || !(across == across_)) {
        // A stretch asked for once is drawn without the lines; asked for again, it gets them.
        const bool again = across == asked_;
        asked_ = across;
        if (!again) {
            release();
            return false;
        }
        if (!startOver(across))
            return false;
    }

    // The area's lines, across the whole of what is kept.
    const Down down { target.device.top, target.device.bottom, target.mirrorY, part.top,
        part.bottom, area.top, area.bottom };
    if (!(down == down_) || plan_.lines.empty()) {
        plan_ = planStretch(
            dib.width(), part, target, { kept.left, area.top, kept.right, area.bottom });
        down_ = down;
    }
    const StretchPlan& plan = plan_;
    // The lines to work out: those showing another source line than before, or one that was not
    // final then.
    stale_.clear();
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
        const int source = plan.lines[i];
        int& showed = shows_[static_cast<std::size_t>(area.top - kept.top + static_cast<int>(i))];
        if (!dib.hasRow(dib.height() - 1 - source)) {
            showed = kNothing;
            continue;
        }
        if (showed == source)
            continue;
        showed = rowFinal(source) ? source : kUnset;
        stale_.push_back(i);
    }
    if (!stale_.empty()) {
        const DibLines lines(dib, mask);
        const std::size_t bytes = static_cast<std::size_t>(kept.width()) * sizeof(QRgb);
        for (std::size_t n = 0; n < stale_.size(); ++n) {
            const std::size_t i = stale_[n];
            const int source = plan.lines[i];
            QRgb* out = line(area.top - kept.top + static_cast<int>(i));
            // A line showing the same source line as the one before it is copied from it.
            if (n > 0 && stale_[n - 1] == i - 1 && plan.lines[i - 1] == source) {
                std::memcpy(out, out - kept.width(), bytes);
                continue;
            }
            // The next source line's bytes arrive while this one is read.
            const auto next = std::find_if(stale_.begin() + static_cast<std::ptrdiff_t>(n),
                stale_.end(), [&](std::size_t j) { return plan.lines[j] != source; });
            if (next != stale_.end())
                lines.prefetch(plan.lines[*next], plan.columns);
            std::fill(out, out + kept.width(), 0);
            lines.read(source, plan.columns, out + plan.first);
        }
    }

    if (!canvas) {
        drawLines(painter, area);
        return true;
    }
    // Straight onto the canvas, as drawStretchedDib writes: lines showing nothing are left out.
    const bool opaque = !mask && plan.whole();
    const qsizetype stride = canvas->bytesPerLine();
    auto* origin = const_cast<uchar*>(canvas->constBits());
    const auto width = static_cast<std::size_t>(area.width());
    const int left = area.left - kept.left;
    for (int y = area.top; y < area.bottom; ++y) {
        const int at = y - kept.top;
        if (shows_[static_cast<std::size_t>(at)] != kNothing)
            composeLine(reinterpret_cast<QRgb*>(origin + y * stride) + area.left, line(at) + left,
                width, opaque);
    }
    return true;
}

// Each run of lines that show something, as an image of its own.
void StretchCache::drawLines(QPainter& painter, const base::Rect& area) const
{
    const base::Rect& kept = across_.extent;
    const int stride = kept.width() * static_cast<int>(sizeof(QRgb));
    int y = area.top;
    while (y < area.bottom) {
        const auto shows
            = [&](int at) { return shows_[static_cast<std::size_t>(at - kept.top)] != kNothing; };
        if (!shows(y)) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < area.bottom && shows(end))
            ++end;
        const QImage run(reinterpret_cast<const uchar*>(line(y - kept.top)), kept.width(), end - y,
            stride, QImage::Format_ARGB32_Premultiplied);
        painter.drawImage(
            QPoint(area.left, y), run, QRect(area.left - kept.left, 0, area.width(), end - y));
        y = end;
    }
}

} // namespace platform::win
