#pragma once

#include "control/render/ISelection.h"
#include "control/render/TextPos.h"
#include "platform/base/Rect.h"
#include "platform/win/DcTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {
class Dc;
}

namespace marvik {

class CDisplayItem;
class CDisplayList;
class CDocumentStore;
class CHtmlElement;
class CHtmlFont;
class ILayoutHost;
class ILayoutPage;
class ISelectionView;

// What lies under the mouse and what text is selected in one page view: hit testing of document
// points against the page's display list (links, image maps, ISMAP images, image inputs, form
// fields, text, frame borders), the selection as two positions in the laid-out text, its repaint
// and the control's hook when it changes, find, and the selected text.
//
// The page is asked of the frame on every entry (Refresh); the selection keeps its view's
// SelectionState, which painting reads. Text goes through the document store's lock, fonts through
// the page's font cache, a use per measurement.
//
// Window thread only.
class CSelection final : public ISelection {
public:
    // Hit flags of Click.
    enum HitFlag {
        HitNothing = 0x1,
        HitLink = 0x2,
        HitText = 0x4,
        HitImage = 0x8,
        HitIsMap = 0x10,
        HitImageInput = 0x68, // with HitImage and HitFormField
        HitFormField = 0x40,
        HitTable = 0x80,
        HitMapLink = 0x100,
        HitFramePage = 0x200,
        HitFramesetNothing = 0x400,
    };
    // What GetSelectedText returns.
    enum TextMode { PlainText = 0, TextWithBreaks = 1, TextForCopy = 2 };

    CSelection(ILayoutHost& frame, ISelectionView& view);
    ~CSelection() override;
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;

    // Empty results and state 0, positions cleared.
    void Init();

    // ISelection.
    void Refresh() override;
    void AfterLayout() override;
    void DragTo(int x, int y) override;
    void ButtonDown() override;
    void ButtonUp() override;
    void MouseLeave() override;
    int GetState() const override { return m_state; }
    const std::string& GetLinkUrl() const override { return m_linkUrl; }
    const CUrl& GetUrl() const override { return *m_url; }
    const std::string& GetSecondText() const override { return m_secondText; }
    const std::string& GetTarget() const override { return m_target; }
    void SetTarget(const std::string& target) override { m_target = target; }
    int GetCommandId() const override { return m_commandId; }
    int GetBorderState() const override { return m_borderState; }
    int GetBorderOrientation() const override { return m_borderOrientation; }
    platform::base::Rect GetBorderRect() const override { return m_borderRect; }
    platform::base::Rect GetPreviousBorderRect() const override { return m_previousBorderRect; }

    // Hit testing, document coordinates. HitTest remembers the point and clears the results;
    // Click tests the remembered point.
    void HitTest(int x, int y);
    void Click();
    int GetHitFlags() const { return m_hitFlags; }
    platform::win::Point GetHitPoint() const { return m_hitPoint; }
    platform::win::Point GetClickPoint() const { return m_clickPoint; }
    const std::string& GetImageUrl() const { return m_imageUrl; }
    const std::string& GetAltText() const { return m_altText; }
    int GetBorderPosition() const { return m_borderPosition; }
    int GetBorderFrameSet() const { return m_borderFrameSet; }
    // The items of the link under the pointer; last < first when there is none.
    int GetLinkFirstItem() const { return m_linkFirst; }
    int GetLinkLastItem() const { return m_linkLast; }

    // Whether the link under the pointer (Needs) or the one under it at the hit before (Needed)
    // is drawn in its hover or its pressed look.
    bool NeedsHoverPaint() const;
    bool NeededHoverPaint() const;
    bool NeedsActivePaint() const;
    bool NeededActivePaint() const;

    // Ranges. SetRange returns whether the state asked for survived validation.
    void Clear() override;
    bool SetRange(int state, int startOffset, int endOffset);
    void Validate();
    void RepaintChanges();
    void InvalidateRange(const TextPos& from, const TextPos& to);
    void NotifyChange();
    const TextPos& GetStart() const { return m_start; }
    const TextPos& GetEnd() const { return m_end; }
    bool WasFound() const { return m_found; }

    // Text positions. CharFromPoint fills the offset in run, pixel offset, character width and
    // text offset of the character under the point in the item pos names; ResolveTextPos fills
    // the item, offset in run and pixel offset of pos's text offset (the pixel offset after the
    // character unless atStart), false when no item holds it.
    void CharFromPoint(TextPos& pos, platform::win::Point point);
    bool ResolveTextPos(TextPos& pos, bool atStart);
    // The text offset under the hit point, else the last one before it; 0 when none is.
    int TextOffsetFromPoint();
    // Where the character lies in the document (its item's top); (-1, -1) when no item holds it.
    platform::win::Point PointFromTextPos(int offset);
    // The text offset of the last character of the last text item in list order (the list is
    // searched from its end); -1 when the list has no text item.
    int LastTextOffset();
    // The union of the selected items' rectangles in the document; empty when nothing is selected.
    platform::base::Rect GetRangeRect();
    void ScrollIntoView();
    std::string GetSelectedText(int mode);

    // Dragging. UpdateSelection spans the range between the anchor point (where the button went
    // down) and the current point, within the table cells they lie in when they lie in one;
    // ApplyBorderDrag moves the sizes of the dragged border's FRAMESET to where the border was
    // let go and marks the page for layout.
    void UpdateSelection();
    void ApplyBorderDrag();
    platform::win::Point GetAnchorPoint() const { return m_anchorPoint; }
    platform::win::Point GetCurrentPoint() const { return m_currentPoint; }

    // The text offset of the match, selected; -1 for none.
    int Find(std::string_view text, bool matchCase, bool backwards);

private:
    bool HasRange() const { return m_state == Dragging || m_state == Selected; }
    const CDisplayList* List() const;
    CDocumentStore* Document() const;
    // The run of a text item, and its first character's text offset.
    std::string RunText(const CDisplayItem& item) const;
    int RunOffset(const CDisplayItem& item) const;
    bool IsTextItem(const CDisplayItem& item) const;
    // The text item whose run holds the offset; -1 when none does.
    int FindItemHolding(int textOffset) const;
    // The widths of the item's run's prefixes, 0 to its length characters.
    struct RunWidths;
    const std::vector<int>& PrefixWidths(const CDisplayItem& item, const std::string& run);
    void MeasureBytes(CHtmlFont& font, std::string_view run, bool tabbed);

    void ClickImage(int index, const CDisplayItem& item, CHtmlElement& element);
    bool ClickImageInput(const CDisplayItem& item, CHtmlElement& element, int index);
    void UpdateCursorState(int index);
    void FindAnchor(int hitElement);
    // Text items from first to last in list order; none when last < first.
    struct ItemRange {
        int first = 0;
        int last = -1;
        bool IsSet() const { return first <= last; }
        bool Holds(int item) const { return !IsSet() || (first <= item && item <= last); }
    };
    // The text items of the last table cell whose item contains the point; none without one.
    ItemRange CellTextItems(platform::win::Point point) const;
    // One scan for both ends within the limits; whether each end got a position.
    struct End;
    struct Ends;
    void ScanEnds(const ItemRange& anchorCell, const ItemRange& currentCell, Ends& ends);
    // The character under the point when the item holds it, else what a rule of the scan says:
    // the item's first character (final) or its last (a candidate a later item may replace).
    enum class Take { Nothing, First, Last };
    void TakeEnd(End& end, int item, platform::win::Point point, Take take);
    TextPos FirstCharacter(int item);
    TextPos LastCharacter(int item);
    // The link's items are repainted when its hover or pressed look changed from the one given.
    void RepaintLinkLook(bool hoverBefore, bool pressedBefore);
    void StartBorderDrag();
    void MoveBorderDrag(int x, int y);
    void InvalidateItems(int first, int last);
    // The pressed look differs from the link's: ActiveColor, or the page's own ALINK.
    bool ActiveLookDiffers() const;
    void SavePrevious();
    void UpdatePaintState();
    int FindStart(bool backwards, std::string_view search, bool matchCase);
    int FindMatch(int position, bool backwards, std::string_view search, bool matchCase);
    int SelectMatch(int match, std::string_view search);

    ILayoutHost& m_frame;
    ISelectionView& m_view;
    ILayoutPage* m_page = nullptr;

    int m_state = None;
    int m_previousState = None;
    TextPos m_start;
    TextPos m_end;
    TextPos m_previousStart;
    TextPos m_previousEnd;
    bool m_found = false;

    platform::win::Point m_hitPoint;
    int m_hitFlags = 0;
    int m_commandId = 0;
    platform::win::Point m_clickPoint;
    std::string m_linkUrl;
    std::string m_target;
    std::string m_secondText;
    std::string m_imageUrl;
    std::string m_altText;
    std::unique_ptr<CUrl> m_url;
    std::unique_ptr<RunWidths> m_widths;
    // The ISMAP suffix the anchor's HREF takes.
    std::string m_isMapSuffix;

    bool m_linkOn = false;
    bool m_buttonDown = false;
    bool m_previousLinkOn = false;
    bool m_previousButtonDown = false;
    int m_linkFirst = 0;
    int m_linkLast = -1;

    // Where the drag began and where it is now (document points), and whether each lay in a
    // table.
    platform::win::Point m_anchorPoint;
    platform::win::Point m_currentPoint;
    bool m_anchorInTable = false;
    bool m_currentInTable = false;

    int m_borderState = NoBorder;
    int m_borderOrientation = BetweenColumns;
    int m_borderPosition = 0;
    int m_borderFrameSet = 0;
    platform::base::Rect m_borderRect;
    platform::base::Rect m_previousBorderRect;
};

} // namespace marvik
