#pragma once

#include <string>

namespace marvik {

// What a page asks of its layout: the passes over what has arrived, its embedded objects as they
// arrive, animations, fragment scrolling, the scroll memory and the view's drag selection. The
// page owns one from its reset on and calls it on the window thread only; the page itself owns its
// display list. This base lays nothing out and animates nothing; the host supplies the real one
// (CPageHost::CreatePageLayout gives CPageLayoutDriver), tests one that records.
class CPageLayout {
public:
    virtual ~CPageLayout() = default;

    // The page's document is emptied for a new parse: what layout remembers of it goes too (the
    // previous element count, the horizontal scroll, the largest bottom, the last element seen and
    // the first visible item).
    virtual void ClearLayoutState() { }
    // The layout pass: a frameset that is shown runs it at once, any other page when dirty.
    virtual void Relayout() { }
    // Any other page is shown, and every control tick: laid out again if something changed since
    // the last pass; then the same in every frame page.
    virtual void UpdateIfDirty() { }
    // On every poll of a shown page: whether the visible part can have changed (the view's size,
    // or elements that arrived within reach); sets layout dirty then.
    virtual bool NeedsRelayout() { return false; }
    // Fetches and counts the objects of the laid-out pictures, sounds and videos and fits in what
    // arrived; settles the page once everything is there. True when a visible item changed.
    virtual bool UpdateObjects() { return false; }
    // Starts or stops the animations by the control's AnimationControl, here and in every frame
    // page.
    virtual void ApplyAnimationSetting() { }
    virtual void StartAnimations() { }
    // Whether the page has animated pictures, and one step of them (the view's animation timer).
    virtual bool HasAnimations() { return false; }
    virtual void StepAnimations() { }
    // Stops animated pictures and the view's animation timer.
    virtual void StopAnimations() { }
    virtual void EndDragSelection() { }
    // Scrolls to the fragment still pending, when layout has reached it.
    virtual void ScrollToPendingAnchor() { }
    // Scrolls to the anchor named name (or a reserved name); false when there is none laid out.
    virtual bool ScrollToAnchor(const std::string& /*name*/) { return false; }
    // Keeps the item that was at the top of the view where it was after a pass.
    virtual void RestoreScrollPosition() { }
};

} // namespace marvik
