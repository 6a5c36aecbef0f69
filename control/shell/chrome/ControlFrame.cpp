#include "control/shell/chrome/ControlFrame.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace marvik {

using platform::base::Rect;

namespace {

// A rectangle that may run far outside the client area, or turn inside out, while it is carved.
struct Box {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;

    void shrink(std::int64_t by)
    {
        left += by;
        top += by;
        right -= by;
        bottom -= by;
    }
};

Box boxOf(const Rect& rect)
{
    return { rect.left, rect.top, rect.right, rect.bottom };
}

int clampTo(std::int64_t value, int low, int high)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, low, std::max(low, high)));
}

// Cut to the client area; what turned inside out becomes empty at its left and top.
Rect cut(const Box& box, const Rect& client)
{
    Rect rect { clampTo(box.left, client.left, client.right),
        clampTo(box.top, client.top, client.bottom), clampTo(box.right, client.left, client.right),
        clampTo(box.bottom, client.top, client.bottom) };
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
    return rect;
}

// How many of count rounds find the box still holding pixels, each round shrinking it by 1.
int roundsDrawn(const Box& box, std::int64_t count)
{
    const std::int64_t side = std::min(box.right - box.left, box.bottom - box.top);
    const std::int64_t possible = side <= 0 ? 0 : (side + 1) / 2;
    return static_cast<int>(
        std::min({ count, possible, static_cast<std::int64_t>(std::numeric_limits<int>::max()) }));
}

// The rings of one bevel: drawn from where the box is now, which then shrinks by the count.
void carveRings(Box& box, std::int64_t count, const Rect& client, Rect& start, int& drawn)
{
    start = cut(box, client);
    drawn = roundsDrawn(box, count);
    box.shrink(count);
}

// A bar of the given height at the top or at the bottom of what is left, and its groove towards
// the rest.
void carveBar(Box& rest, bool atTop, std::int64_t height, std::int64_t groove, const Rect& client,
    Rect& bar, Rect& grooveRect)
{
    Box barBox = rest;
    Box grooveBox = rest;
    if (atTop) {
        barBox.bottom = rest.top + height;
        grooveBox.top = barBox.bottom;
        grooveBox.bottom = grooveBox.top + groove;
        rest.top = grooveBox.bottom;
    } else {
        barBox.top = rest.bottom - height;
        grooveBox.bottom = barBox.top;
        grooveBox.top = grooveBox.bottom - groove;
        rest.bottom = grooveBox.top;
    }
    bar = cut(barBox, client);
    grooveRect = cut(grooveBox, client);
}

int toInt(std::int64_t value)
{
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

} // namespace

ControlFrame computeFrame(const Rect& client, const FrameStyle& style)
{
    ControlFrame frame;
    const std::int64_t w = std::max<std::int64_t>(style.width, 0);
    Box rest = boxOf(client);

    frame.outerIndent = style.outer == 1;
    const bool outerRings = style.outer == 1 || style.outer == 2;
    carveRings(rest, outerRings ? w : 0, client, frame.outerRing, frame.outerRings);
    carveRings(rest, style.inner != 0 ? w : 0, client, frame.surface, frame.surfaceOutlines);
    frame.innerIndent = style.inner == 1;
    if (style.inner == 2)
        rest.shrink(w);
    const bool innerRings = style.inner == 1 || style.inner == 2;
    carveRings(rest, innerRings ? w : 0, client, frame.innerRing, frame.innerRings);

    const std::int64_t groove = 2 * w + (w + 1) / 2;
    frame.grooveShade = toInt(w);
    frame.grooveSurface = toInt((w + 1) / 2);
    frame.grooveLightFirst = style.inner == 1 || (style.inner == 0 && style.outer == 1);
    if (style.title == 1)
        carveBar(rest, true, TitleBarHeight, groove, client, frame.titleBar, frame.titleGroove);
    if (style.url == 1 || style.url == 2)
        carveBar(rest, style.url == 1, UrlBarHeight, groove, client, frame.urlBar, frame.urlGroove);
    if (style.title == 2)
        carveBar(rest, false, TitleBarHeight, groove, client, frame.titleBar, frame.titleGroove);
    frame.display = cut(rest, client);

    if (style.title == 1 || style.title == 2) {
        frame.titleText = frame.titleBar;
        frame.titleText.left
            = std::min(frame.titleBar.right, frame.titleBar.left + ButtonRowInset + TitleTextGap);
        frame.buttonRowBottom
            = std::max(frame.titleBar.top, frame.titleBar.bottom - ButtonRowInset);
    }
    return frame;
}

} // namespace marvik
