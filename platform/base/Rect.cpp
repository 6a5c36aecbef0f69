/*
 * Does the arithmetic of half-open rectangles and converts them to and from QRect by way of width
 * and height.
 */
#include "platform/base/Rect.h"

#include <QRect>
#include <algorithm>

namespace platform::base {

void Rect::offset(int dx, int dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

Rect Rect::intersected(const Rect& other) const
{
    Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
           std::min(bottom, other.bottom)};
    // Rectangles that only touch also end here: edges 30 and 30 leave width 0, which becomes the
    // zero rectangle.
    return r.isEmpty() ? Rect{} : r;
}

Rect Rect::united(const Rect& other) const
{
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

QRect toQRect(const Rect& rect)
{
    return QRect(rect.left, rect.top, rect.width(), rect.height());
}

Rect fromQRect(const QRect& rect)
{
    // QRect::right() is left + width - 1, so the outer edge comes from the width.
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

} // namespace platform::base
