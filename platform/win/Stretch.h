#pragma once

#include "platform/base/Rect.h"

#include <QImage>

#include <vector>

// Nearest-pixel stretching of a picture's part onto a device, worked out only for the device pixels
// that are drawn: what a picture costs to draw follows the area it covers on the device, not its
// own size.
namespace platform::win {

class Dib;

// Where a part lands: a device rectangle (normalised) and whether the part is mirrored across it.
struct StretchTarget {
    base::Rect device;
    bool mirrorX = false;
    bool mirrorY = false;
};

// The source pixel (0 to sourceLength - 1) that each device pixel from `from` to `to` - 1 shows,
// when sourceLength pixels are stretched over length device pixels from start (length > 0), as
// Qt's raster engine picks them in 16.16 fixed point from each pixel's centre; reversed when
// mirrored.
std::vector<int> stretchAxis(
    long long start, long long length, int sourceLength, bool mirror, int from, int to);

// What a part of a DIB (in picture coordinates, top-down; see toQImage) stretched over the target
// shows in the device rectangle `area`: ARGB32 premultiplied, transparent where the DIB holds no
// pixel or the mask's bit is 1. Null when the area is empty or beyond a DIB's budget.
QImage stretchedDib(const Dib& dib, const base::Rect& part, const Dib* mask,
    const StretchTarget& target, const base::Rect& area);
// The same for a part of a bitmap (in its pixels from its top left), transparent outside it.
QImage stretchedBitmap(const QImage& bitmap, const base::Rect& part, const StretchTarget& target,
    const base::Rect& area);

// Draws the part straight onto an image the raster engine paints (RGB32 or ARGB32 premultiplied),
// within `area`, as drawing the stretched part over it would: pixels of the DIB replace the
// image's, transparent ones leave it. False, drawing nothing, for an image of another format.
bool drawStretchedDib(QImage& image, const Dib& dib, const base::Rect& part, const Dib* mask,
    const StretchTarget& target, const base::Rect& area);

} // namespace platform::win
