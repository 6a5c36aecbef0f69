#pragma once

#include "platform/base/Rect.h"
#include "platform/win/Dib.h"

#include <QImage>

// Pictures as Qt images, at the edge where they are drawn.
namespace platform::win {

// A part of a DIB as an image, in picture coordinates (top-down: y 0 is the DIB's last row). The
// image is opaque RGB32 when every pixel of the part is there; otherwise ARGB32 (premultiplied),
// transparent where the part leaves the picture, where a row is not present and, given a mask (a
// 1-bit DIB of the same size), where its bit is 1. Null when the part is empty or larger than the
// budget, or the mask does not fit the picture.
QImage toQImage(const Dib& dib, const base::Rect& part, const Dib* mask = nullptr);
// The whole picture.
QImage toQImage(const Dib& dib, const Dib* mask = nullptr);

// A part of an image, transparent where it leaves the image; null when the part is empty or
// larger than the budget.
QImage imagePart(const QImage& image, const base::Rect& part);

} // namespace platform::win
