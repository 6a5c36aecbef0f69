#pragma once

#include "platform/base/Rect.h"
#include "platform/win/DcTypes.h"

namespace platform::win {
class Dc;
}

namespace marvik {

struct ControlFrame;

// Draws the control's three-dimensional frame with one-pixel inside-frame pens of the bevel
// colours: the rings of both bevels, the flat surface between them, and the grooves beside the
// bars. Right and bottom edges are those of the rectangles, one pixel inside their exclusive
// sides. Puts back the context's pen when it goes.
class CBevelPainter {
public:
    struct Colours {
        platform::win::COLORREF dark = 0;
        platform::win::COLORREF light = 0;
        platform::win::COLORREF surface = 0;
    };

    CBevelPainter(platform::win::Dc& dc, const Colours& colours);
    ~CBevelPainter();
    CBevelPainter(const CBevelPainter&) = delete;
    CBevelPainter& operator=(const CBevelPainter&) = delete;

    // The outer rings, the surface outlines and the inner rings, in that order.
    void PaintBevels(const ControlFrame& frame);
    // The groove's three bands from its top down, each line across its whole width.
    void PaintGroove(const platform::base::Rect& groove, const ControlFrame& frame);

private:
    // Count rings from rect inwards, each shrinking it by 1, until it is empty.
    void PaintRings(platform::base::Rect rect, int count, bool darkFirst);
    void PaintOutlines(platform::base::Rect rect, int count);
    void Use(const platform::win::Pen& pen);

    platform::win::Dc& m_dc;
    platform::win::Pen m_dark;
    platform::win::Pen m_light;
    platform::win::Pen m_surface;
    platform::win::Pen m_old;
    const platform::win::Pen* m_selected = nullptr;
};

} // namespace marvik
