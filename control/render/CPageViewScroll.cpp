// The view's scroll bars and scrolling. The position lives in the page, in pixels; the bars count
// in units of ScrollUnit.
#include "control/render/CPageView.h"

#include "control/document/CDocumentStore.h"
#include "control/render/CDisplayList.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "control/render/PageUse.h"
#include "control/render/ViewMessages.h"
#include "platform/win/ControlIds.h"
#include "platform/win/SystemMetrics.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>

namespace marvik {

using platform::base::Rect;
using platform::win::Point;

namespace {

// A style that is neither ScrollAlways nor ScrollAuto gives no bar, however much overflows.
bool WantsBar(int style, bool overflows)
{
    return style == ILayoutHost::ScrollAlways || (style == ILayoutHost::ScrollAuto && overflows);
}

// Turns pixels into bar units, rounding down. max is the last unit of the whole range with the
// page included: if ScrollUnit were 10, an extent of 200 and a largest position of 300 give a page
// of 20 and a max of 49, and the last position is 49 - 20 + 1 = 30.
CPageView::ScrollInfo BarInfo(int pageExtent, int largest, int position)
{
    CPageView::ScrollInfo info;
    info.page = pageExtent / CPageView::ScrollUnit;
    // Nothing to scroll records 0, whatever the page: the bar then has no range at all.
    const int units = largest / CPageView::ScrollUnit + info.page;
    info.max = largest <= 0 || units == 1 ? 0 : std::max(0, units - 1);
    info.position = position / CPageView::ScrollUnit;
    return info;
}

// Holds the page in use and tells its elements that the view scrolls (image players pause) for as
// long as it lives.
class ScrollNotice {
public:
    explicit ScrollNotice(ILayoutPage& page)
        : m_use(page)
        , m_page(page)
    {
        m_page.GetDocument().NotifyScroll(true);
    }
    ~ScrollNotice() { m_page.GetDocument().NotifyScroll(false); }
    ScrollNotice(const ScrollNotice&) = delete;
    ScrollNotice& operator=(const ScrollNotice&) = delete;

private:
    // Members are destroyed after the destructor's body, so the page is still held when its
    // document hears that scrolling has ended.
    const PageUse m_use;
    ILayoutPage& m_page;
};

} // namespace

// Decides which bars show from the display list's bounds, shrinks m_pageRect by them, tells the
// page the size that is left, and then places the bars. m_pageRect must be final before the
// ScrollVert and ScrollHorz calls, which measure and repaint with it.
void CPageView::RecalcLayoutSize()
{
    const Rect client = clientRect();
    // A bar takes at most a quarter of the client area, so a very small frame keeps room for its
    // content: a client 40 wide gets a bar no wider than 10.
    const int barWidth
        = std::min(platform::win::systemMetrics(platform::win::SM_CXVSCROLL), client.width() / 4);
    const int barHeight
        = std::min(platform::win::systemMetrics(platform::win::SM_CYHSCROLL), client.height() / 4);

    m_pageRect = client;
    bool showV = false;
    bool showH = false;
    ILayoutPage* page = m_host.GetLayoutPage();
    if (page && !page->IsFrameset()) {
        const CDisplayList* list = page->GetDisplayList();
        const Rect bounds = list ? list->GetBoundingRect() : Rect {};
        showV = WantsBar(m_host.GetVScrollStyle(), m_pageRect.height() < bounds.height());
        if (showV)
            m_pageRect.right -= barWidth;
        // Tested after the vertical bar has taken its width. Content 190 wide fits a client of
        // 200, but not the 184 that a bar of 16 leaves, so this bar then shows as well.
        showH = WantsBar(m_host.GetHScrollStyle(), m_pageRect.width() < bounds.width());
        if (showH)
            m_pageRect.bottom -= barHeight;
    }
    viewWidth = m_pageRect.width();
    viewHeight = m_pageRect.height();
    if (page)
        page->NoteViewSize({ viewWidth, viewHeight });

    const bool vChanged = showV != m_vShown;
    const bool hChanged = showH != m_hShown;
    const bool vHidden = m_vShown && !showV;
    const bool hWasShown = m_hShown;
    m_vShown = showV;
    m_hShown = showH;
    // A bar is made when it is first needed. Once made, it is kept in place even while hidden.
    if (showV || m_vBar) {
        QScrollBar* bar = Bar(true);
        bar->setGeometry(platform::base::toQRect(
            { client.right - barWidth, client.top, client.right, m_pageRect.bottom }));
        bar->setVisible(showV);
    }
    // Without a bar the user could not bring back content that was scrolled away, so the view
    // returns to the top. At position 0 this does nothing.
    if (vHidden)
        ScrollVert(Top);
    if (showH || m_hBar) {
        QScrollBar* bar = Bar(false);
        bar->setGeometry(platform::base::toQRect(
            { client.left, client.bottom - barHeight, m_pageRect.right, client.bottom }));
        bar->setVisible(showH);
    }
    // Goes by the state before this call: a horizontal bar that was showing starts again at 0 when
    // either bar comes or goes.
    if (hWasShown && (vChanged || hChanged))
        ScrollHorz(ThumbPosition, 0);

    // The square between the two bars exists only while both show. When it moves, appears or goes,
    // its old and new places are both repainted.
    const Rect corner = showV && showH
        ? Rect { client.right - barWidth, client.bottom - barHeight, client.right, client.bottom }
        : Rect {};
    if (corner == m_cornerRect)
        return;
    if (!m_cornerRect.isEmpty())
        invalidate(m_cornerRect);
    if (!corner.isEmpty())
        invalidate(corner);
    m_cornerRect = corner;
}

// Reads m_pageRect, so RecalcLayoutSize has to run first for the page sizes to be right.
void CPageView::UpdateScrollInfo()
{
    ILayoutPage* page = m_host.GetLayoutPage();
    if (!page)
        return;
    const Point scroll = page->GetScrollPosition();
    const int largestY = page->GetVScrollMax();
    const int largestX = page->GetHScrollMax();
    m_vInfo = BarInfo(m_pageRect.height(), largestY, scroll.y);
    m_hInfo = BarInfo(m_pageRect.width(), largestX, scroll.x);
    ApplyScrollInfo(m_vBar, m_vInfo, largestY);
    ApplyScrollInfo(m_hBar, m_hInfo, largestX);
    // The last step of every layout pass: the child windows follow the new list.
    PlaceWindows(*page, scroll);
}

void CPageView::ApplyScrollInfo(QScrollBar* bar, const ScrollInfo& info, int largest)
{
    if (!bar)
        return;
    // Qt's range leaves the page out: its maximum is the largest position itself.
    const QSignalBlocker quiet(bar);
    // The range goes before the value, because Qt limits setValue to the range in force at that
    // moment.
    bar->setRange(0, largest / ScrollUnit);
    // A view smaller than one unit has a page of 0, which is raised to 1 here.
    bar->setPageStep(std::max(1, info.page));
    bar->setValue(info.position);
}

void CPageView::ScrollVert(int code, int position)
{
    Scroll(true, code, position);
}

void CPageView::ScrollHorz(int code, int position)
{
    Scroll(false, code, position);
}

// Works out a target in pixels between 0 and the largest position and stores it in the page. It
// then moves or repaints the picture, and brings the bar and the child windows into line. An
// unknown code or a target equal to the current position changes nothing.
void CPageView::Scroll(bool vertical, int code, int position)
{
    ILayoutPage* page = m_host.GetLayoutPage();
    if (!page)
        return;
    const ScrollNotice notice(*page);

    Point scroll = page->GetScrollPosition();
    const int current = vertical ? scroll.y : scroll.x;
    // A negative maximum becomes 0, since std::clamp below needs a lower bound that is not above
    // the upper one.
    const int largest = std::max(0, vertical ? page->GetVScrollMax() : page->GetHScrollMax());
    const int extent = vertical ? m_pageRect.height() : m_pageRect.width();
    int target = current;
    bool movePixels = false;
    switch (code) {
    case LineUp:
        target = std::max(0, current - ScrollUnit);
        movePixels = true;
        break;
    case LineDown:
        target = std::min(largest, current + ScrollUnit);
        movePixels = true;
        break;
    case PageUp:
        target = std::max(0, current - extent);
        break;
    case PageDown:
        target = std::min(largest, current + extent);
        break;
    case ThumbPosition:
    case ThumbTrack:
        target = std::clamp(position, 0, largest);
        // Moving pixels pays only while part of the old picture stays in view. With an extent of
        // 300, going from 100 to 250 moves them; going from 100 to 500 repaints everything.
        movePixels = std::abs(target - current) < extent;
        break;
    case Top:
    case Bottom:
        // The two ends are vertical codes only; OnBarAction reaches the horizontal ends through
        // ThumbPosition.
        if (!vertical)
            return;
        target = code == Top ? 0 : largest;
        break;
    default:
        return;
    }
    if (target == current)
        return;

    (vertical ? scroll.y : scroll.x) = target;
    page->SetScrollPosition(scroll);
    if (movePixels) {
        // Content moves against the scroll: going from 100 down to 130 gives -30, which shifts the
        // picture up.
        const int distance = current - target;
        scrollPixels(vertical ? 0 : distance, vertical ? distance : 0, m_pageRect);
    } else {
        invalidate(m_pageRect);
    }
    ScrollInfo& info = vertical ? m_vInfo : m_hInfo;
    info.position = target / ScrollUnit;
    if (QScrollBar* bar = vertical ? m_vBar : m_hBar) {
        const QSignalBlocker quiet(bar);
        bar->setValue(info.position);
    }
    PlaceWindows(*page, scroll);
    updateNow();
}

// Makes the bar on first use, hidden, as a child that Qt deletes with the view. The reference to
// the member pointer lets the new bar be stored for later calls.
QScrollBar* CPageView::Bar(bool vertical)
{
    QScrollBar*& bar = vertical ? m_vBar : m_hBar;
    if (bar)
        return bar;
    bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, this);
    platform::win::setControlId(bar, vertical ? VScrollId : HScrollId);
    bar->hide();
    QObject::connect(bar, &QScrollBar::actionTriggered, this,
        [this, vertical](int action) { OnBarAction(vertical, action); });
    return bar;
}

// Qt sends actionTriggered after sliderPosition has moved but before value follows. That lets this
// slot set the slider to where the view really went, and Qt then takes that as the value.
void CPageView::OnBarAction(bool vertical, int action)
{
    QScrollBar* bar = vertical ? m_vBar : m_hBar;
    int code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = LineUp;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = LineDown;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = PageUp;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = PageDown;
        break;
    case QAbstractSlider::SliderMove:
        code = ThumbTrack;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = vertical ? Top : ThumbPosition;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = vertical ? Bottom : ThumbPosition;
        break;
    default:
        return;
    }
    // Back from units to pixels; only the thumb codes read it. If ScrollUnit were 10, a slider at
    // 12 would ask for pixel 120.
    const int position = action == QAbstractSlider::SliderToMaximum
        ? bar->maximum() * ScrollUnit
        : bar->sliderPosition() * ScrollUnit;
    Scroll(vertical, code, position);
    // The bar shows where the view went, not where its own step would have taken it.
    bar->setSliderPosition((vertical ? m_vInfo : m_hInfo).position);
    // The frame becomes the active one; -1 tells the control a line was scrolled.
    const platform::win::WPARAM kind
        = code == LineUp || code == LineDown ? static_cast<platform::win::WPARAM>(-1) : 0;
    PostViewRequest(kind, true, CUrl(), std::string());
}

} // namespace marvik
