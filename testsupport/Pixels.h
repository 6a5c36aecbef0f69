#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

// Looking at rendered forms: how many pixels of a region pass a test, and the tests that pixel
// checks of text and colour use.
namespace testsupport::pixels {

template <class Test> int countPixels(const QImage& image, const QRect& region, Test&& test)
{
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// The most pixels of one row of the region that pass the test (an underline is such a row).
template <class Test> int widestRow(const QImage& image, const QRect& region, Test&& test)
{
    int widest = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        const int row = countPixels(image, QRect(region.left(), y, region.width(), 1), test);
        widest = row > widest ? row : widest;
    }
    return widest;
}

// The contrast ratio of two colours, 1 to 21, from their relative luminance in sRGB (text needs
// at least 4.5 to be read with ease).
inline double contrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF())
            + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline bool isDark(const QColor& c)
{
    return c.red() + c.green() + c.blue() < 200;
}

inline bool isRed(const QColor& c)
{
    return c.red() >= 200 && c.green() <= 80 && c.blue() <= 80;
}

inline bool isBlue(const QColor& c)
{
    return c.blue() >= 150 && c.red() <= 100 && c.green() <= 100;
}

} // namespace testsupport::pixels
