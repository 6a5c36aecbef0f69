#pragma once

#include "platform/base/Rect.h"

#include <cstdint>

namespace marvik {

// The properties that shape the frame the control draws around its page.
struct FrameStyle {
    int outer = 0; // BevelStyleOuter: 0 none, 1 indent, 2 outdent
    int inner = 0; // BevelStyleInner: 0 none, 1 indent, 2 outdent after a gap
    std::int32_t width = 0; // BevelWidth; a negative width counts as 0
    int title = 0; // TitleWindowStyle: 0 none, 1 top, 2 bottom
    int url = 0; // UrlWindowStyle: 0 none, 1 top, 2 bottom
};

// Where everything of the frame lies in the client area, each rectangle cut to it; the bars and
// grooves that a style leaves out are empty. Sizes are worked out in 64 bits, so any width
// stored by a put or brought by a stream gives a sane frame, never a negative display rectangle.
struct ControlFrame {
    platform::base::Rect outerRing; // where the outer rings begin (the client area)
    platform::base::Rect surface; // where the surface outlines begin
    platform::base::Rect innerRing; // where the inner rings begin, after inner style 2's gap
    int outerRings = 0; // how many of each the painter draws, at most; it stops at an empty one
    int surfaceOutlines = 0;
    int innerRings = 0;
    bool outerIndent = false; // dark-light rings when true, light-dark otherwise
    bool innerIndent = false;

    platform::base::Rect titleBar;
    platform::base::Rect titleText;
    platform::base::Rect titleGroove;
    platform::base::Rect urlBar;
    platform::base::Rect urlGroove;
    platform::base::Rect display;
    // The bottom of the title bar's button row (the anchor of button tool tips); 0 without one.
    int buttonRowBottom = 0;
    // Lines of the groove's three bands, and whether the first band is the light one.
    int grooveShade = 0;
    int grooveSurface = 0;
    bool grooveLightFirst = false;
};

inline constexpr int TitleBarHeight = 28;
inline constexpr int UrlBarHeight = 20;
// The button row lies this far inside the title bar, top and bottom and from its left.
inline constexpr int ButtonRowInset = 3;
// The title text begins this far right of the first free button slot.
inline constexpr int TitleTextGap = 8;

ControlFrame computeFrame(const platform::base::Rect& client, const FrameStyle& style);

} // namespace marvik
