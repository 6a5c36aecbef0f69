#pragma once

namespace marvik {

// What a page asks of its layout: the passes over what has arrived, animations, fragment scrolling
// and the view's drag selection. The page owns one from its reset on and calls it on the window
// thread only; the page itself owns its display list. This base lays nothing out and animates
// nothing: it stands until the layout code supplies its own (CPageHost::CreatePageLayout).
class CPageLayout {
public:
    virtual ~CPageLayout() = default;

    // The page's document is emptied for a new parse: what layout remembers of it goes too (the
    // previous element count, the horizontal scroll, the largest bottom, the last element seen and
    // the first visible item).
    virtual void ClearLayoutState() { }
    // A frameset is shown: its frames are laid out afresh.
    virtual void Relayout() { }
    // Any other page is shown: laid out again if something changed since the last pass.
    virtual void UpdateIfDirty() { }
    virtual void StartAnimations() { }
    // Whether the page has animated pictures, and one step of them (the view's animation timer).
    virtual bool HasAnimations() { return false; }
    virtual void StepAnimations() { }
    // Stops animated pictures and the view's animation timer.
    virtual void StopAnimations() { }
    virtual void EndDragSelection() { }
    // Scrolls to the fragment still pending, when layout has reached it.
    virtual void ScrollToPendingAnchor() { }
};

} // namespace marvik
