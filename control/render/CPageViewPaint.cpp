// The view's paint: the page's display list seen from the scroll position, item by item.
#include "control/render/CPageView.h"

#include "control/document/CAnchorElement.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CImageElement.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFontCache.h"
#include "control/render/CHtmlFont.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "control/render/IPaintedObject.h"
#include "control/render/PageUse.h"
#include "control/render/SharedPalette.h"
#include "platform/win/Dc.h"
#include "platform/win/SystemMetrics.h"

#include <QMetaObject>

namespace marvik {

using platform::base::Rect;
using platform::win::Dc;
using platform::win::Point;

void CPageView::onPaint(Dc& dc, const Rect& update)
{
    ILayoutPage* page = m_host.GetLayoutPage();
    if (!page)
        return;
    // This use is taken by hand and must be matched by ReleaseUse below. An early return added in
    // between would leave the page in use and the font cache set.
    page->AddUse();
    m_selection->Refresh();
    // The cache is borrowed for this paint only. PaintItems draws nothing without it, and the
    // pointer is cleared after EndUse so that no later call uses it.
    fontCache = page->UseFontCache();
    // Read again at each paint, so a change of the system colours shows the next time the view is
    // drawn.
    highlightBackColour = platform::win::sysColor(platform::win::COLOR_HIGHLIGHT);
    highlightTextColour = platform::win::sysColor(platform::win::COLOR_HIGHLIGHTTEXT);
    // Image players pause while the page is drawn.
    page->GetDocument().NotifyScroll(true);
    Paint(dc, update);
    page->GetDocument().NotifyScroll(false);
    // Drawn after the items so that it lies on top of them.
    PaintTracker(dc);
    if (fontCache)
        fontCache->EndUse();
    fontCache = nullptr;
    page->ReleaseUse();
    // The page may have moved or changed under a mouse that stands still, so the hover is worked
    // out again after the paint.
    QueueHoverRefresh();
}

void CPageView::QueueHoverRefresh()
{
    // Run inside the paint event the refresh could reach the selection's repaint or a scroll,
    // which update the window at once: Qt refuses to repaint from inside a paint event.
    if (m_hoverRefreshQueued)
        return;
    // However many paints come before the queued call runs, they share one refresh.
    m_hoverRefreshQueued = true;
    // With the view as the context object, Qt drops the queued call if the view is destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the move is handled, so a paint caused by that move can queue a
            // refresh of its own.
            m_hoverRefreshQueued = false;
            // The point is read when the call runs, not when it was queued, so moves made
            // meanwhile count.
            OnMouseMove(NoFlags, m_lastPoint.x, m_lastPoint.y);
        },
        Qt::QueuedConnection);
}

void CPageView::onEraseBackground(Dc& dc, const Rect& update)
{
    ILayoutPage* page = m_host.GetLayoutPage();
    if (!page) {
        Window::onEraseBackground(dc, update);
        return;
    }
    const PageUse use(*page);
    // Saving and restoring the context keeps the palette chosen here from outlasting the erase.
    const int saved = dc.saveDc();
    if (platform::win::PalettePtr palette = GetSharedPalette()) {
        dc.selectPalette(palette, m_host.GetPaintProperties().paletteForceBackground);
        dc.realizePalette();
    }
    platform::win::Size size;
    IPaintedObject* picture = BackgroundPicture(*page, size);
    DrawBackgroundTile(dc, dc.clipBox(), picture, size, page->GetPageColours().background,
        page->GetScrollPosition());
    dc.restoreDc(saved);
}

// Null means that the caller paints the plain page colour. The size is written only when a picture
// is returned.
IPaintedObject* CPageView::BackgroundPicture(ILayoutPage& page, platform::win::Size& size)
{
    CDocumentStore& document = page.GetDocument();
    const int index = document.GetBackgroundElementIndex();
    // Index 0 stands for no background element.
    if (index == 0)
        return nullptr;
    const auto* image = dynamic_cast<const CImageElement*>(document.GetAt(index));
    if (!image)
        return nullptr;
    const LayoutObject object = page.GetBackgroundPicture(image->src);
    // A placeholder is not tiled across the page, which shows its colour instead.
    if (object.placeholder || object.loadingPlaceholder)
        return nullptr;
    size = object.pictureSize;
    return object.object;
}

namespace {

// The remainder towards minus infinity: a tile's offset stays within the tile for points left of
// or above the document's origin too.
int FloorMod(int value, int divisor)
{
    // In C++ the remainder takes the sign of the dividend: -3 % 16 is -3, and adding 16 gives 13.
    // The divisor must be positive.
    const int rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

} // namespace

void CPageView::DrawBackgroundTile(Dc& dc, const Rect& rect, IPaintedObject* picture,
    platform::win::Size pictureSize, std::int32_t colour, Point scroll)
{
    // The size test also keeps a zero divisor away from FloorMod.
    if (!picture || pictureSize.cx <= 0 || pictureSize.cy <= 0) {
        FillBackground(dc, rect, colour);
        return;
    }
    Rect tiles = rect;
    // Moves the start back to a tile boundary of the document, so the pattern scrolls with the
    // page. With rect.left 10, scroll.x 100 and a width of 32, 110 leaves 14 and the tiles start
    // at -4, which is document x 96, three whole tiles.
    tiles.left -= FloorMod(rect.left + scroll.x, pictureSize.cx);
    tiles.top -= FloorMod(rect.top + scroll.y, pictureSize.cy);
    const int saved = dc.saveDc();
    // The tiles may start left of or above the rectangle, and the clip keeps them from drawing
    // outside it.
    dc.intersectClipRect(rect);
    picture->Draw(dc, tiles);
    dc.restoreDc(saved);
    // A picture too large to tile within its budget leaves the page its colour.
    if (picture->IsOverBudget())
        FillBackground(dc, rect, colour);
}

void CPageView::Paint(Dc& dc, const Rect& update)
{
    ILayoutPage* page = m_host.GetLayoutPage();
    if (!page)
        return;
    const Point scroll = page->GetScrollPosition();
    // PaintItems notes the items again one by one, so the record must start empty at each paint.
    page->ResetVisibleItems();
    const PaintProperties properties = m_host.GetPaintProperties();
    const int saved = dc.saveDc();
    dc.intersectClipRect(update);
    if (fontCache) {
        if (CHtmlFont* font = fontCache->GetFont(0); font && font->font)
            dc.selectFont(font->font);
    }
    if (platform::win::PalettePtr palette = GetSharedPalette()) {
        dc.selectPalette(palette, properties.paletteForceBackground);
        dc.realizePalette();
    }
    dc.setBkColor(static_cast<platform::win::COLORREF>(page->GetPageColours().background));
    dc.setBkMode(platform::win::BkMode::Transparent);
    monochrome = false;
    // PaintItems finds the anchors afresh from element 0, and one left from the last paint would
    // otherwise apply to items before the first anchor.
    currentAnchor = nullptr;

    PaintItems(dc, *page, update, scroll);

    // The corner is in view coordinates and does not scroll. Filled last, it covers whatever the
    // items drew there.
    if (!m_cornerRect.intersected(update).isEmpty())
        dc.fillRect(m_cornerRect, platform::win::Brush::solid(properties.backColor));
    dc.restoreDc(saved);
}

void CPageView::PaintItems(Dc& dc, ILayoutPage& page, const Rect& update, Point scroll)
{
    const CDisplayList* list = page.GetDisplayList();
    if (!list || !fontCache)
        return;
    CDocumentStore& document = page.GetDocument();
    const int count = list->GetCount();
    // The walk over the elements only goes forward and is shared by all items. For items of
    // elements 3 and 7 it visits 0 to 3, then 4 to 7, so each element is looked at once per paint.
    int walked = 0;
    for (int i = 0; i < count; ++i) {
        const CDisplayItem& item = *list->GetAt(i);
        // The current anchor: the last A among the elements up to the item's.
        for (; walked <= item.element; ++walked) {
            const CHtmlElement* element = document.GetAt(walked);
            if (element && element->kind == KindAnchor)
                currentAnchor = static_cast<const CAnchorElement*>(element);
        }
        Rect box = item.rect;
        box.offset(-scroll.x, -scroll.y);
        page.NoteVisibleItem(item, box);
        CHtmlElement* element = document.GetAt(item.element);
        if (!element)
            continue;
        itemIndex = i;
        // DrawItem gets both the part to be updated, which may be empty, and the item's full box.
        // Items outside the update are passed on too.
        DrawItem(dc, page, box.intersected(update), box, item, *element, false);
    }
}

} // namespace marvik
