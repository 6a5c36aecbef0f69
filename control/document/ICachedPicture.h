#pragma once

#include "platform/base/Rect.h"

namespace platform::win {
class Dc;
}

namespace marvik {

// The picture an image element keeps for drawing, made by painting on first use and owned by the
// element from then on. The element may be released on any thread; the picture sees to it that
// what it holds is let go of on the window thread.
class ICachedPicture {
public:
    virtual ~ICachedPicture() = default;
    // Draws the picture's current frame into the box; 0 when nothing was drawn. Window thread.
    virtual int DrawCurrentFrame(platform::win::Dc& dc, const platform::base::Rect& box) = 0;
};

} // namespace marvik
