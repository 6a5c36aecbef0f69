#pragma once

#include "platform/base/Rect.h"

namespace marvik {

struct SelectionState;

// What the selection asks of the view it belongs to: its page rectangle (the client area less the
// scroll bars), repainting parts of it, scrolling, and the state painting reads, which the
// selection keeps up to date. The page view implements it.
//
// Window thread only.
class ISelectionView {
public:
    // The scroll code that moves to an absolute position.
    static constexpr int ThumbPosition = 4;

    virtual ~ISelectionView() = default;

    virtual platform::base::Rect GetViewPageRect() const = 0;
    // Marks a rectangle of the view (client coordinates) for repainting.
    virtual void InvalidateViewRect(const platform::base::Rect& rect) = 0;
    // Runs the pending repaint at once.
    virtual void UpdateViewNow() = 0;
    // Scrolls by a scroll code of the view (position for the absolute codes).
    virtual void ScrollView(bool vertical, int code, int position) = 0;
    virtual SelectionState& GetPaintState() = 0;
};

} // namespace marvik
