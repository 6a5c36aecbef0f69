#pragma once

#include "platform/base/Rect.h"
#include "platform/win/QtDc.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace platform::win::test {

// An image of the given size in one colour, drawn on through a QtDc.
inline QImage drawn(
    int width, int height, const std::function<void(Dc&)>& draw, QColor background = Qt::white)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    {
        QtDc dc(painter);
        draw(dc);
    }
    painter.end();
    return image;
}

inline QImage blank(int width, int height, QColor background = Qt::white)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

// Sets the pixels of a rectangle, as an expectation is built.
inline void setPixels(QImage& image, const base::Rect& rect, QColor color)
{
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            image.setPixelColor(x, y, color);
    }
}

// The bounding rectangle of the pixels that differ from a colour; empty when none do.
inline base::Rect inkBounds(const QImage& image, QColor background = Qt::white)
{
    base::Rect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background)
                ink = ink.united({ x, y, x + 1, y + 1 });
        }
    }
    return ink;
}

// The bounding rectangle of the pixels where two images of one size differ.
inline base::Rect differenceBounds(const QImage& a, const QImage& b)
{
    base::Rect differ;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                differ = differ.united({ x, y, x + 1, y + 1 });
        }
    }
    return differ;
}

// Pixel for pixel. On a difference both images are written as PNG files to the working folder,
// for a look.
inline ::testing::AssertionResult samePixels(
    const QImage& actual, const QImage& expected, const std::string& name)
{
    int differ = 0;
    if (actual.size() == expected.size()) {
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x)
                differ += actual.pixel(x, y) != expected.pixel(x, y);
        }
        if (differ == 0)
            return ::testing::AssertionSuccess();
    }
    QString file = QString::fromStdString("pixels-" + name);
    file.replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString base = QDir::current().filePath(file);
    actual.save(base + "-actual.png", "PNG");
    expected.save(base + "-expected.png", "PNG");
    return ::testing::AssertionFailure() << differ << " pixels differ (or the sizes do); see "
                                         << base.toStdString() << "-actual.png and -expected.png";
}

} // namespace platform::win::test
