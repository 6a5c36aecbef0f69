#pragma once

#include "platform/base/Rect.h"

#include <string>

namespace marvik {

class CUrl;

// What the page view asks of its selection: the mouse's moves and buttons go in, and out come
// what lies under the pointer (the link, its target and title, the command of an image input),
// the state of the text selection and whether a frame border is hovered or dragged. The view
// passes document points (client point plus the scroll position).
//
// What painting reads of the selection (the selected range, the link's look) the selection keeps
// in its view's SelectionState.
//
// Window thread only.
class ISelection {
public:
    // The text selection's state.
    enum State {
        None = 0,
        // A non-empty range while the button is down.
        Dragging = 1,
        // The button is down, nothing dragged yet.
        Pressed = 2,
        Selected = 3,
    };
    // The frame-border state.
    enum BorderState {
        NoBorder = 0,
        HoveringBorder = 1,
        DraggingBorder = 2,
    };
    // The border's orientation.
    enum BorderOrientation {
        BetweenColumns = 0,
        BetweenRows = 1,
    };

    virtual ~ISelection() = default;

    // Takes the frame's view and page again; a change of page drops the selection.
    virtual void Refresh() = 0;
    // After a layout pass: the items are numbered afresh, so the range is found again by its text
    // offsets and painted where its text lies now.
    virtual void AfterLayout() = 0;
    // Hit-tests the document point and, while the button is down, extends the selection (or moves
    // the dragged border) to it.
    virtual void DragTo(int x, int y) = 0;
    // The left button went down or up at the point last hit.
    virtual void ButtonDown() = 0;
    virtual void ButtonUp() = 0;
    // The pointer left the page: nothing is hovered any more and any drag ends.
    virtual void MouseLeave() = 0;

    virtual int GetState() const = 0;
    // Drops the text selection (state None) and repaints what it covered.
    virtual void Clear() = 0;

    // The last hit's results. The link URL is the text as written (empty: no link under the
    // pointer); GetUrl is what to load, resolved against the page's base URL (empty with port 80
    // when there is nothing to load).
    virtual const std::string& GetLinkUrl() const = 0;
    virtual const CUrl& GetUrl() const = 0;
    // An anchor's title, shown beside the link.
    virtual const std::string& GetSecondText() const = 0;
    // The frame the link or the form names.
    virtual const std::string& GetTarget() const = 0;
    // A form submitted by a field's command names its frame here, for the request that follows.
    virtual void SetTarget(const std::string& target) = 0;
    // The control id of an image input that was hit; 0 when none was.
    virtual int GetCommandId() const = 0;

    virtual int GetBorderState() const = 0;
    virtual int GetBorderOrientation() const = 0;
    // The 2-pixel rectangle of the dragged border now and as it was before the last move, in view
    // coordinates.
    virtual platform::base::Rect GetBorderRect() const = 0;
    virtual platform::base::Rect GetPreviousBorderRect() const = 0;
};

} // namespace marvik
