#pragma once

#include "control/render/TextPos.h"

namespace marvik {

// What painting reads of the view's selection and of the link under the mouse. The selection's
// mouse handling fills it; painting only reads it.
struct SelectionState {
    enum State { None = 0, Dragging = 1, Selected = 3 };

    int state = None;
    // Where the selection began and where it ends now (the end's character is selected too).
    TextPos anchor;
    TextPos end;
    // The display items of the link under the mouse; last < first when there is none.
    int linkFirstItem = 0;
    int linkLastItem = -1;
    // Whether the link under the mouse is drawn in its hover or its pressed look.
    bool hoverShown = false;
    bool pressedShown = false;

    bool HasSelection() const { return state == Dragging || state == Selected; }
    bool IsInLink(int item) const { return linkFirstItem <= item && item <= linkLastItem; }
};

} // namespace marvik
