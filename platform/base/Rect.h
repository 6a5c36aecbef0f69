#pragma once

class QRect;

namespace platform::base {

// A rectangle whose right and bottom edges lie just outside it, as layout and painting count.
// QRect counts its right edge inside; convert only at the widget boundary.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    void offset(int dx, int dy);
    // The common part; an empty rectangle at 0 when there is none.
    Rect intersected(const Rect& other) const;
    // The smallest rectangle holding both; an empty one does not count.
    Rect united(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

QRect toQRect(const Rect& rect);
Rect fromQRect(const QRect& rect);

} // namespace platform::base
