#pragma once

#include "control/load/host/CPageLayout.h"
#include "control/load/page/CObjectEntry.h"
#include "platform/base/Rect.h"
#include "platform/win/DcTypes.h"

#include <cstdint>
#include <set>
#include <string>

namespace marvik {

class CDisplayItem;
class CHtmlPage;
struct CPageSettings;
class CPageView;

// How the window thread drives the presentation of a page that a worker may still be parsing:
// when it is laid out again and how far (at most two page passes a tick, only the changed part
// repainted), how its pictures, sounds and videos are fetched, counted and fitted in as they
// arrive, when its objects count as settled, how its animated pictures are stepped, and where the
// view scrolls after a pass (the item that was at the top stays there; a pending fragment is
// reached as soon as a pass lays it out).
//
// A page pass needs the page's frame with its view (CPageFrame); a page made without one only
// fetches and counts its objects.
//
// Window thread only: the control's timer, the page's display role, the view's animation timer.
class CPageLayoutDriver final : public CPageLayout {
public:
    explicit CPageLayoutDriver(CHtmlPage& page);

    void ClearLayoutState() override;
    void Relayout() override;
    void UpdateIfDirty() override;
    bool NeedsRelayout() override;
    bool UpdateObjects() override;

    void ApplyAnimationSetting() override;
    void StartAnimations() override;
    bool HasAnimations() override;
    void StepAnimations() override;
    void StopAnimations() override;
    void EndDragSelection() override;

    void ScrollToPendingAnchor() override;
    bool ScrollToAnchor(const std::string& name) override;
    void RestoreScrollPosition() override;

    // Page passes run so far.
    int GetPassCount() const { return m_passes; }
    // What WM_PAGE_PROGRESS carries: 0 once the page and everything it shows is there; else the
    // percentage of the body received when its length is announced (at most 100), else -1.
    static int ProgressPercent(std::uint64_t received, std::int64_t contentLength);

private:
    // The page's view, or null without a frame.
    CPageView* View() const;
    CPageSettings Settings() const;
    // One page pass with the bars placed around it; true when the view's page rectangle changed.
    bool RunPass(CPageView& view);
    void PostProgress();
    // An item's rectangle as the view shows it: moved by the scroll position, cut to the page
    // rectangle.
    platform::base::Rect InView(const platform::base::Rect& rect) const;
    // The objects part of UpdateObjects; sets relayout when the layout must follow.
    bool UpdateBackground();
    bool UpdateItemObjects(bool& relayout);
    void CreatePlayer(int element, CEmbeddedObject& object, bool& relayout);
    void Settle();
    // The animated-items list of the display list, when it is still empty and the page is laid
    // out completely.
    void BuildAnimatedItems();
    // The object the page shows for the element's picture; null when none is done.
    CEmbeddedObject* DoneObjectOf(int element) const;
    // Invalidates the animated items whose objects the predicate names.
    template <class Pred> void InvalidateAnimatedItems(Pred advanced);

    CHtmlPage& m_page;
    int m_passes = 0;
    int m_previousCount = 0;
    platform::win::Size m_clientSize;
    // The elements a player was made for, or tried: each gets one.
    std::set<int> m_triedPlayers;
};

} // namespace marvik
