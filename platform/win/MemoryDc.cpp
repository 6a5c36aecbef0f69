#include "platform/win/MemoryDc.h"

#include "platform/win/Dib.h"
#include "platform/win/QtDc.h"

#include <QImage>
#include <QPainter>

namespace platform::win {

// The painter draws on the image and the context on the painter: made in that order, and gone in
// the other.
struct MemoryDc::Parts {
    QImage image;
    QPainter painter;
    std::unique_ptr<QtDc> dc;
};

MemoryDc::MemoryDc(std::unique_ptr<Parts> parts)
    : parts_(std::move(parts))
{
}

MemoryDc::~MemoryDc()
{
    parts_->dc.reset();
    parts_->painter.end();
}

std::unique_ptr<MemoryDc> MemoryDc::create(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kDibMaxSide || height > kDibMaxSide)
        return nullptr;
    auto parts = std::make_unique<Parts>();
    parts->image = QImage(width, height, QImage::Format_RGB32);
    if (parts->image.isNull())
        return nullptr;
    parts->image.fill(Qt::black);
    if (!parts->painter.begin(&parts->image))
        return nullptr;
    parts->dc = std::make_unique<QtDc>(parts->painter);
    return std::unique_ptr<MemoryDc>(new MemoryDc(std::move(parts)));
}

Dc& MemoryDc::dc()
{
    return *parts_->dc;
}

const QImage& MemoryDc::bitmap() const
{
    return parts_->image;
}

} // namespace platform::win
