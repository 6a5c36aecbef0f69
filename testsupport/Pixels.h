#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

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
