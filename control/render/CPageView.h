#pragma once

#include "control/render/CPageList.h"
#include "control/render/ISelection.h"
#include "control/render/ISelectionView.h"
#include "control/render/PaintProperties.h"
#include "control/render/SelectionState.h"
#include "control/render/ViewRecords.h"
#include "platform/base/Rect.h"
#include "platform/win/DcTypes.h"
#include "platform/win/Mailbox.h"
#include "platform/win/Messages.h"
#include "platform/win/PrivateEvent.h"
#include "platform/win/Window.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

class QScrollBar;

namespace platform::win {
class Dc;
}

namespace marvik {

class CAnchorElement;
class CContainerElement;
class CTableCellElement;
class CTableElement;
class CDisplayItem;
class CFontCache;
class CFormField;
class CHtmlElement;
class CPrintCopy;
class CPrintPage;
class CImageElement;
class ILayoutHost;
class ILayoutPage;
class IPaintedObject;

// The window in which a frame shows its page: its scroll bars and scrolling, its paint (one
// display item at a time, for the view's paint and for printing, with the state a paint pass sets
// before it draws), the mouse with hover, drag selection and clicks through its selection, the
// cursor, the animation timer, and the records it posts to the control window. DrawItem only
// draws; the windows of form fields, videos and frames are moved by the placement pass, which runs
// after every layout pass and every scroll, outside painting.
//
// Every view is registered process-wide, with the thread that made it, from construction to its
// destroy handler (the control's mouse hook walks the registry); the registry has its own lock.
// Everything else: window thread only.
class CPageView : public platform::win::Window, public ISelectionView {
public:
    explicit CPageView(ILayoutHost& host, QWidget* parent = nullptr);
    ~CPageView() override;

    // The view's window class.
    static constexpr const char* ClassName = "QuillonPageWnd";
    // The control ids of the view and of its scroll bars.
    static constexpr int ViewId = 198;
    static constexpr int VScrollId = 210;
    static constexpr int HScrollId = 211;
    // Scroll positions move in units of this many pixels: a line, and one step of a bar.
    static constexpr int ScrollUnit = 32;
    // The scroll codes: a line, a page, an absolute position (thumb released or dragged), the top
    // and the bottom (vertical only).
    enum ScrollCode {
        LineUp = 0,
        LineDown = 1,
        PageUp = 2,
        PageDown = 3,
        ThumbPosition = 4,
        ThumbTrack = 5,
        Top = 6,
        Bottom = 7,
    };
    // A bar's settings in scroll units; max is what the bar's range would end at with its page
    // counted in, 0 when everything fits.
    struct ScrollInfo {
        int page = 0;
        int max = 0;
        int position = 0;
        bool operator==(const ScrollInfo&) const = default;
    };

    // Shows, hides and places the scroll bars for the client area and the page's extent by the
    // frame's styles, and recomputes the page rectangle and the corner between the bars. Scrolls
    // home along an axis whose bar went away.
    void RecalcLayoutSize();
    // Sets the bars' ranges, pages and positions from the page.
    void UpdateScrollInfo();
    // Scrolls by the code (position for the absolute codes), keeps the new position in the page,
    // moves the shown pixels or repaints the page rectangle, places the child windows and updates
    // the window at once. Unknown codes do nothing.
    void ScrollVert(int code, int position = 0);
    void ScrollHorz(int code, int position = 0);

    // Fills rect with the page's background: the picture of that size tiled so that the tiles stay
    // fixed to the document while it scrolls, else the colour.
    void DrawBackgroundTile(platform::win::Dc& dc, const platform::base::Rect& rect,
        IPaintedObject* picture, platform::win::Size pictureSize, std::int32_t colour,
        platform::win::Point scroll);
    // Paints the page's items that meet update, the corner between the bars, and restores the
    // context.
    void Paint(platform::win::Dc& dc, const platform::base::Rect& update);

    // Sets the context's mapping so that one logical unit is one screen pixel on its device.
    // Fresh: the screen's and the device's resolutions (0 or less counted as 96) are doubled
    // together until one reaches 16384, and become the window and viewport extents; the screen's
    // is remembered. Reuse: the context's viewport extent stays, and the window extent is the
    // remembered one (the context's own when none was).
    void ComputeDCScale(platform::win::Dc& dc, bool reuse);

    // The mouse. flags are the MK flags of the input, or NoFlags (a refresh after a paint or a
    // click), HookOutside (from the timer or the mouse hook, the pointer not over a child of the
    // view) or HookOverChild (from the hook, the pointer over a child window of the view); x and y
    // in client coordinates.
    static constexpr int NoFlags = -1;
    static constexpr int HookOutside = -2;
    static constexpr int HookOverChild = -3;
    void OnMouseMove(int flags, int x, int y);
    // Where the view last saw the mouse, in client coordinates; x -1 when it has not.
    platform::win::Point LastMousePoint() const { return m_lastPoint; }
    void OnLButtonDown(unsigned flags, int x, int y);
    void OnLButtonUp(unsigned flags, int x, int y);
    void OnRButtonDown(unsigned flags, int x, int y);
    void OnRButtonUp(unsigned flags, int x, int y);
    void OnMButtonDown(unsigned flags, int x, int y);
    void OnMButtonUp(unsigned flags, int x, int y);
    // Sets the cursor for what lies under the pointer; true when the view has a page to set it
    // for.
    bool OnSetCursor();
    void UpdateCursor();
    // Hover tracking without the capture, or the capture (with timer 1) while a drag selects text
    // or moves a frame border.
    void StartDragSelect();
    void StopDragSelect();
    void EndDragSelect();
    // Whether the view tracks hover without holding the capture.
    bool IsHoverOwner() const { return m_hoverOwner; }
    // Posts one MouseInfo per button held in flags (WM_VIEW_MOUSEMOVE with wParam 0 when none is).
    void NotifyMouse(unsigned message, unsigned flags, int x, int y);

    // Timer 1 drives drag selection and autoscrolling, timer 2 the page's animations; both every
    // 50 ms.
    static constexpr unsigned SelectionTimer = 1;
    static constexpr unsigned AnimationTimer = 2;
    static constexpr int TimerPeriod = 50;
    // Autoscrolling while a drag selects outside the page rectangle happens at most this often.
    static constexpr int AutoscrollInterval = 200;
    void OnTimer(unsigned id);
    // Starts timer 2 when the page has animated pictures; stops it.
    void StartAnimationTimer();
    void StopAnimationTimer();
    bool IsTimerRunning(unsigned id) const
    {
        return id == SelectionTimer ? m_selectionTimer : id == AnimationTimer && m_animationTimer;
    }

    // Posts the message with the record to the control window, the record holding a use of the
    // page; without a page, a control or while the control closes the record is deleted and
    // nothing is posted. True when posted.
    template <class T>
    bool PostToControl(unsigned message, platform::win::WPARAM wParam, std::unique_ptr<T> record)
    {
        const std::shared_ptr<platform::win::Mailbox> mailbox = PrepareRecord(*record);
        if (!mailbox)
            return false;
        return mailbox->post(
            std::make_unique<platform::win::PrivateEvent>(message, wParam, 0, std::move(record)));
    }
    // A command of a child window (WM_COMMAND): wParam the control id, lParam the code in its low
    // 16 bits. True when handled.
    bool OnCommand(platform::win::WPARAM wParam, platform::win::LPARAM lParam);
    // The shared palette realised again; every element of the display list is told.
    void OnQueryNewPalette();
    void OnPaletteChanged(QWidget* changedBy);
    // The form field registered in the page's document under the control id of the element's
    // window; null when the element has no window.
    static CFormField* FindFormFieldOfWindow(ILayoutPage& page, CHtmlElement& element);

    // The views registered by the thread, in the order they were made, and all of them counted.
    static std::vector<CPageView*> RegisteredViews(std::thread::id thread);
    static int RegisteredCount();

    // What lies under the mouse and what text is selected: a CSelection of the view's frame (null
    // gives a new one), or a test's stand-in.
    ISelection& GetSelection() { return *m_selection; }
    void SetSelection(std::unique_ptr<ISelection> selection);
    // The selection's side of the view: the selection repaints, scrolls and fills the state
    // painting reads through these.
    platform::base::Rect GetViewPageRect() const override { return m_pageRect; }
    void InvalidateViewRect(const platform::base::Rect& rect) override { invalidate(rect); }
    void UpdateViewNow() override { updateNow(); }
    void ScrollView(bool vertical, int code, int position) override
    {
        vertical ? ScrollVert(code, position) : ScrollHorz(code, position);
    }
    SelectionState& GetPaintState() override { return selection; }

    const platform::base::Rect& GetPageRect() const { return m_pageRect; }
    const platform::base::Rect& GetCornerRect() const { return m_cornerRect; }
    // The bars, null until first needed.
    QScrollBar* GetVScrollBar() const { return m_vBar; }
    QScrollBar* GetHScrollBar() const { return m_hBar; }
    bool IsVScrollShown() const { return m_vShown; }
    bool IsHScrollShown() const { return m_hShown; }
    const ScrollInfo& GetVScrollInfo() const { return m_vInfo; }
    const ScrollInfo& GetHScrollInfo() const { return m_hInfo; }

    // Paints one item: clip is the part of the item to paint, box the item's rectangle in the
    // context's coordinates, printing non-zero for a printer or a caller's context.
    void DrawItem(platform::win::Dc& dc, ILayoutPage& page, const platform::base::Rect& clip,
        const platform::base::Rect& box, const CDisplayItem& item, CHtmlElement& element,
        bool printing);
    // Moves the windows of the page's form fields, ISINDEX search line, videos and frames to their
    // items, the display list seen from the scroll position, whether or not they are in view. The
    // view runs it after every layout pass and every scroll, outside painting. A field whose
    // window loses the keyboard focus by the move gives it to the control window.
    void PlaceWindows(ILayoutPage& page, platform::win::Point scroll);
    // One piece of an item's text at box.left + xOffset, box.top, in the colour.
    void DrawTextPiece(platform::win::Dc& dc, std::string_view text,
        const platform::base::Rect& box, int xOffset, const platform::base::Rect& clip,
        const CHtmlElement& element, std::int32_t colour);
    // The printed look of a field that shows itself in a child window on screen.
    void DrawFormControl(platform::win::Dc& dc, ILayoutPage& page, const CFormField& field,
        const platform::base::Rect& box);
    // The printed look of the ISINDEX search line.
    void DrawBox(platform::win::Dc& dc, ILayoutPage& page, const CFormField& field,
        const platform::base::Rect& box);
    // A rule of the thickness (0: 2) centred vertically in the rectangle.
    void DrawRule(platform::win::Dc& dc, const platform::base::Rect& rect, int thickness);
    // A table's raised rings, at most three drawn of its BORDER, and its BGCOLOR inside them.
    void Draw3dFrame(platform::win::Dc& dc, const platform::base::Rect& rect,
        const CTableElement& table, bool printing);
    // A cell's BGCOLOR (else its row's), and a sunken ring just outside it in a bordered table.
    void Draw3dFrameColors(platform::win::Dc& dc, const platform::base::Rect& rect,
        const CTableElement& table, const CContainerElement* row, const CContainerElement& cell,
        bool printing);
    // A frame's border: nearWidth on its left and top, farWidth on its right and bottom, leaving
    // out the edges that lie on the view's edges.
    void DrawBevel(
        platform::win::Dc& dc, const platform::base::Rect& box, int nearWidth, int farWidth);
    // Shows a tracker rectangle; the same rectangle again hides it. The view inverts it at the end
    // of each paint (PaintTracker) and repaints at once. While the selection drags a frame border,
    // the paint inverts the border's rectangle instead.
    void InvertTrackerRect(const platform::base::Rect& rect);
    void PaintTracker(platform::win::Dc& dc) const;
    const platform::base::Rect* GetTrackerRect() const
    {
        return m_trackerShown ? &m_tracker : nullptr;
    }

    // The rectangle moved in by dx at its sides and dy at its top and bottom (out for negative
    // values).
    static platform::base::Rect Inset(const platform::base::Rect& rect, int dx, int dy);

    // Set by the paint pass (and the print renderer) before drawing.
    CFontCache* fontCache = nullptr;
    // The page rectangle's size; RecalcLayoutSize keeps it for the view's own passes.
    int viewWidth = 0;
    int viewHeight = 0;
    platform::win::COLORREF highlightBackColour = 0x00D77800;
    platform::win::COLORREF highlightTextColour = 0x00FFFFFF;
    // On a printer of two colours or fewer: no text colour is set.
    bool monochrome = false;
    // The index of the item being drawn.
    int itemIndex = 0;
    // The last anchor met at or before the item's element; null before the first.
    const CAnchorElement* currentAnchor = nullptr;
    // What painting reads of the selection; the selection keeps it up to date.
    SelectionState selection;

protected:
    void onPaint(platform::win::Dc& dc, const platform::base::Rect& update) override;
    void onEraseBackground(platform::win::Dc& dc, const platform::base::Rect& update) override;
    void onMouse(unsigned message, unsigned flags, int x, int y) override;
    void onTimer(unsigned id) override { OnTimer(id); }
    void onMessage(platform::win::PrivateEvent& event) override;
    void onDestroy() override;
    bool event(QEvent* event) override;

private:
    void PaintItems(platform::win::Dc& dc, ILayoutPage& page, const platform::base::Rect& update,
        platform::win::Point scroll);
    void DrawTextRun(platform::win::Dc& dc, ILayoutPage& page, const platform::base::Rect& clip,
        const platform::base::Rect& box, const CDisplayItem& item, const CHtmlElement& element,
        bool printing);
    void DrawSelectedText(platform::win::Dc& dc, ILayoutPage& page, std::string_view text,
        const platform::base::Rect& clip, const platform::base::Rect& box,
        const CHtmlElement& element, std::int32_t colour);
    void DrawPrintedText(platform::win::Dc& dc, std::string_view text,
        const platform::base::Rect& box, const CHtmlElement& element, std::int32_t colour);
    void DrawBullet(platform::win::Dc& dc, ILayoutPage& page, const platform::base::Rect& box,
        const CHtmlElement& element, bool printing);
    void DrawImage(platform::win::Dc& dc, ILayoutPage& page, const platform::base::Rect& box,
        CImageElement& element, bool printing);
    void DrawIsIndex(platform::win::Dc& dc, ILayoutPage& page, const platform::base::Rect& box,
        CFormField& field, bool printing);
    void DrawField(platform::win::Dc& dc, ILayoutPage& page, const platform::base::Rect& box,
        CFormField& field, bool printing);
    // The search line's box inside an ISINDEX item, right of its prompt.
    platform::base::Rect IsIndexEditBox(
        platform::win::Dc& dc, const platform::base::Rect& box, const CFormField& field);
    void PlaceField(ILayoutPage& page, const platform::base::Rect& box, CFormField& field);
    void DrawCell(platform::win::Dc& dc, ILayoutPage& page, const platform::base::Rect& box,
        const CTableCellElement& cell, bool printing);
    void DrawFrameBorder(
        platform::win::Dc& dc, const platform::base::Rect& box, const CHtmlElement& element);
    static bool HasKeyboardFocus(const CFormField& field);
    // Whether a table or cell fills its BGCOLOR on this device.
    bool FillsTableBackground(bool printing) const;
    // The page's BODY background picture and its size; null while it is loading, failed or
    // missing, so that the colour shows.
    static IPaintedObject* BackgroundPicture(ILayoutPage& page, platform::win::Size& size);
    void FillBackground(
        platform::win::Dc& dc, const platform::base::Rect& rect, std::int32_t colour);
    // The colour a link is drawn in when the element gives none.
    std::int32_t AnchorColour(ILayoutPage& page);

    void Scroll(bool vertical, int code, int position);
    // Fills the record's frame and page use; the control's mailbox, or null when nothing may be
    // posted.
    std::shared_ptr<platform::win::Mailbox> PrepareRecord(ViewRecord& record);
    // A ViewRequest with the URL and target, posted with wParam.
    void PostViewRequest(
        platform::win::WPARAM wParam, bool mouseDown, const CUrl& url, const std::string& target);
    bool HoldsCapture() const;
    // The refresh of the hover state that a paint asks for runs after the paint event.
    void QueueHoverRefresh();
    void Register();
    void Unregister();
    // The bar, made and connected on first need.
    QScrollBar* Bar(bool vertical);
    void ApplyScrollInfo(QScrollBar* bar, const ScrollInfo& info, int largest);
    // A bar's action as a scroll code.
    void OnBarAction(bool vertical, int action);

    ILayoutHost& m_host;
    std::unique_ptr<ISelection> m_selection;
    // The last mouse point in client coordinates and its flags; x -1 when there is none.
    platform::win::Point m_lastPoint { -1, -1 };
    int m_lastFlags = NoFlags;
    // The last point sent with a mouse notification.
    platform::win::Point m_notifiedPoint { -1, -1 };
    bool m_hoverOwner = false;
    bool m_selectionTimer = false;
    bool m_animationTimer = false;
    bool m_hoverRefreshQueued = false;
    std::uint64_t m_lastAutoscroll = 0;
    // The screen's resolution as ComputeDCScale scaled it; 0 before its first fresh call.
    int m_screenScale = 0;
    platform::base::Rect m_pageRect;
    platform::base::Rect m_cornerRect;
    QScrollBar* m_vBar = nullptr;
    QScrollBar* m_hBar = nullptr;
    bool m_vShown = false;
    bool m_hShown = false;
    ScrollInfo m_vInfo;
    ScrollInfo m_hInfo;
    platform::base::Rect m_tracker;
    bool m_trackerShown = false;

    // Printing (CPageViewPrint.cpp). dc is the printing context, mapped so that one logical unit
    // is one screen pixel; rectangles come in its device units. The results are PrintResult codes.
public:
    // Lays a copy of the page out for dc at the width of rect (its printable area), and deals it
    // out to pages of rect's height; totalPages gets their number.
    int BeginPrinting(platform::win::Dc* dc, const platform::base::Rect& rect, int* totalPages);
    // Renders page index (from 0) of the last pagination, holding its copy meanwhile.
    int PrintPage(platform::win::Dc* dc, int index);
    // Draws page index of source into dc: the header and footer around the page rectangle, the
    // page's background when the control prints it, the containers, then the other items.
    int RenderPage(platform::win::Dc* dc, int index, CPrintCopy& source);
    CPageList& GetPageList() { return m_pageList; }

private:
    void PrintHeaderAndFooter(platform::win::Dc& dc, const platform::base::Rect& rect);
    void PrintBackground(
        platform::win::Dc& dc, CPrintCopy& source, const platform::base::Rect& rect, int originY);
    void PrintItems(platform::win::Dc& dc, CPrintCopy& source, const CPrintPage& page);

    CPageList m_pageList { m_host };
};

} // namespace marvik
