// Printing: the page laid out again for the printer into a copy of its own, dealt out to pages,
// and one page at a time drawn into the printing context.
#include "control/render/CPageView.h"

#include "control/document/CAnchorElement.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CImageElement.h"
#include "control/render/CDisplayItem.h"
#include "control/render/CFontCache.h"
#include "control/render/CHtmlFont.h"
#include "control/render/CPrintCopy.h"
#include "control/render/CPrintPage.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "control/render/PageUse.h"
#include "control/render/SharedPalette.h"
#include "platform/win/Cursors.h"
#include "platform/win/Dc.h"

namespace marvik {

using platform::base::Rect;
using platform::win::Dc;
using platform::win::DeviceCap;

namespace {

// Right and bottom need no test against zero: they must exceed a left and top that are not
// negative. A rectangle with left equal to right is empty and counts as bad.
bool BadRect(const Rect& rect)
{
    return rect.left < 0 || rect.top < 0 || rect.left >= rect.right || rect.top >= rect.bottom;
}

// A printer of two colours or fewer. A true-colour device reports -1 colours and is not one.
bool IsMonochrome(Dc& dc)
{
    const int colours = dc.deviceCaps(DeviceCap::NumColors);
    return colours >= 0 && colours <= 2;
}

} // namespace

// The checks run first, then the host's page is laid out into a fresh copy as wide and high as the
// logical rectangle, and Paginate deals that copy's list out to pages. rect comes in device units;
// layout and pagination work in logical ones.
int CPageView::BeginPrinting(Dc* dc, const Rect& rect, int* totalPages)
{
    // Every failure leaves the pages of the last pagination as they are.
    if (!dc)
        return PrintNoDc;
    if (dc->deviceCaps(DeviceCap::RasterCaps) == 0)
        return PrintNoRaster;
    // Both forms are tested because the mapping can flip a good device rectangle or shrink it to
    // nothing.
    const Rect logical = dc->dpToLp(rect);
    if (BadRect(rect) || BadRect(logical))
        return PrintBadRect;
    ILayoutPage* page = m_host.GetLayoutPage();
    if (!page)
        return PrintNoPage;

    m_pageList.RemoveAll();
    const PageUse use(*page);
    const platform::win::WaitCursor wait;
    auto copy = std::make_unique<CPrintCopy>(*page);
    copy->Layout(m_host, *dc, { logical.right - logical.left, logical.bottom - logical.top });
    // Taken before the move below empties the pointer. The object itself stays where it is, now
    // kept by the page list, where PrintPage finds it again.
    CPrintCopy& source = *copy;
    m_pageList.SetSourcePage(std::move(copy));
    return m_pageList.Paginate(
        dc, logical.left, logical.top, logical.right, logical.bottom, source, totalPages);
}

// Draws from the copy that the page list holds, not from the page the host shows now, so
// PrintNoPage comes back when no copy was set. The copy is held in use while it is drawn.
int CPageView::PrintPage(Dc* dc, int index)
{
    CPrintCopy* source = m_pageList.GetSourcePage();
    if (!source)
        return PrintNoPage;
    const PageUse use(*source);
    return RenderPage(dc, index, *source);
}

// Points the view's drawing state and the context at the copy, draws header and footer, background
// and items in that order, then puts the saved state back. The checks come before the first
// change, so an early return has nothing to undo.
int CPageView::RenderPage(Dc* dc, int index, CPrintCopy& source)
{
    if (!dc)
        return PrintNoDc;
    if (dc->deviceCaps(DeviceCap::RasterCaps) == 0)
        return PrintNoRaster;
    // Indexes count from 0: with three pages, 0 to 2 are good and 3 is refused.
    if (index < 0 || index >= m_pageList.GetPageCount())
        return PrintBadIndex;
    const CPrintPage* page = m_pageList.GetAt(index);
    if (!page)
        return PrintNoPageObject;
    const Rect rect = m_pageList.GetPageRect();
    if (BadRect(rect))
        return PrintBadRect;

    // The drawing methods read this member, so the copy's fonts stand in for the view's until the
    // end of the call.
    CFontCache* const previousCache = fontCache;
    fontCache = source.GetFontCache();
    const PaintProperties properties = m_host.GetPaintProperties();
    platform::win::PalettePtr previousPalette;
    const platform::win::PalettePtr palette = GetSharedPalette();
    if (palette) {
        previousPalette = dc->selectPalette(palette, properties.paletteForceBackground);
        dc->realizePalette();
    }
    platform::win::FontPtr previousFont;
    if (fontCache) {
        if (CHtmlFont* font = fontCache->GetFont(0); font && font->font)
            previousFont = dc->selectFont(font->font);
    }
    const platform::win::COLORREF previousBack
        = dc->setBkColor(static_cast<platform::win::COLORREF>(source.GetPageColours().background));
    dc->setBkMode(platform::win::BkMode::Transparent);

    // Has to come before the clipping below: both texts lie outside the page rectangle and would
    // be cut off.
    PrintHeaderAndFooter(*dc, rect);
    monochrome = false;
    if (dc->isPrinting()) {
        // Clip regions are given in device units, not logical ones. A context that is not printing
        // keeps its own clip and counts as coloured.
        const Rect device = dc->lpToDp(rect);
        dc->selectClipRect(&device);
        monochrome = IsMonochrome(*dc);
    }
    const int background = properties.printBackgroundColors;
    // Auto leaves the background out on a monochrome printer only: a device with 2 colours skips
    // it, one that reports -1 prints it.
    if (background == PaintProperties::BkgColorOn
        || (background == PaintProperties::BkgColorAuto && !monochrome))
        PrintBackground(*dc, source, rect, page->originY);
    PrintItems(*dc, source, *page);

    if (previousFont)
        dc->selectFont(previousFont);
    dc->setBkColor(previousBack);
    if (palette)
        dc->selectPalette(previousPalette, properties.paletteForceBackground);
    fontCache = previousCache;
    monochrome = false;
    return PrintOk;
}

void CPageView::PrintHeaderAndFooter(Dc& dc, const Rect& rect)
{
    const std::string header = m_host.GetPrintHeaderText();
    const std::string footer = m_host.GetPrintFooterText();
    if ((header.empty() && footer.empty()) || !fontCache)
        return;
    CHtmlFont* normal = fontCache->GetFont(FontNormal);
    if (!normal || !normal->font)
        return;
    dc.selectFont(normal->font);
    // With a line height of 20 and a rectangle from 100 to 900, the header starts at 60 and the
    // footer at 920, which leaves one empty line between each and the page.
    const int height = dc.textMetrics().tmHeight;
    if (!header.empty())
        dc.textOut(rect.left, rect.top - 2 * height, header);
    if (!footer.empty())
        dc.textOut(rect.left, rect.bottom + height, footer);
}

void CPageView::PrintBackground(Dc& dc, CPrintCopy& source, const Rect& rect, int originY)
{
    platform::win::Size size;
    IPaintedObject* picture = BackgroundPicture(source, size);
    // The document point at the page rectangle's top left is (0, originY), so that the tiles
    // stay where the screen has them.
    DrawBackgroundTile(dc, rect, picture, size, source.GetPageColours().background,
        { -rect.left, originY - rect.top });
}

void CPageView::PrintItems(Dc& dc, CPrintCopy& source, const CPrintPage& page)
{
    const Rect rect = m_pageList.GetPageRect();
    CDocumentStore& document = source.GetDocument();
    // Moves an item from document to paper coordinates. On a page whose originY is 800, with the
    // rectangle's top at 100, an item at 850 lands at 150.
    const auto boxOf = [&](const CDisplayItem& item) {
        Rect box = item.rect;
        box.offset(rect.left, rect.top - page.originY);
        return box;
    };
    // Table, cell, caption and container backgrounds first, so that the text goes over them.
    currentAnchor = nullptr;
    // Skipped items are counted too, so in both passes the index is the item's place in
    // page.items.
    itemIndex = 0;
    for (const CDisplayItem* item : page.items) {
        CHtmlElement* element = document.GetAt(item->element);
        if (element && element->IsContainer())
            DrawItem(dc, source, rect, boxOf(*item), *item, *element, true);
        ++itemIndex;
    }
    // The walk starts at the document's first element, not the page's, so a link opened on an
    // earlier page still counts here. It carries on between items: for elements 5 and 9 it covers
    // 0 to 5, then 6 to 9.
    int walked = 0;
    itemIndex = 0;
    for (const CDisplayItem* item : page.items) {
        // The current anchor: the last A among the elements up to the item's, for link colours.
        for (; walked <= item->element; ++walked) {
            const CHtmlElement* element = document.GetAt(walked);
            if (element && element->kind == KindAnchor)
                currentAnchor = static_cast<const CAnchorElement*>(element);
        }
        CHtmlElement* element = document.GetAt(item->element);
        if (element && !element->IsContainer())
            DrawItem(dc, source, rect, boxOf(*item), *item, *element, true);
        ++itemIndex;
    }
    // Leaves no pointer into the document behind once the page is drawn.
    currentAnchor = nullptr;
}

} // namespace marvik
