/*
 * Draws one display item at a time into a device context, for the screen and for printing.
 * DrawItem picks a routine by the element's kind; text goes on to DrawTextRun, which settles
 * colour, underline and font before it hands over to the printed, selected or plain path. The
 * routines also read state kept on the view, such as the item's index, the current anchor, the
 * font cache and the monochrome flag, so that state has to match the item before DrawItem is
 * called. Pens, brushes and text colours are put back after use, but a run's font stays selected.
 */
#include "control/render/CPageView.h"

#include "control/document/CAnchorElement.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CFormField.h"
#include "control/document/CImageElement.h"
#include "control/document/CRuleElement.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/render/CCachedImage.h"
#include "control/render/CDisplayItem.h"
#include "control/render/CFontCache.h"
#include "control/render/CHtmlFont.h"
#include "control/render/CHtmlImage.h"
#include "control/render/CSelection.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "control/render/IPaintedObject.h"
#include "platform/win/Dc.h"

#include <algorithm>
#include <string>

namespace marvik {

using platform::base::Rect;
using platform::win::BkMode;
using platform::win::Brush;
using platform::win::Dc;
using platform::win::Pen;
using platform::win::PenStyle;

namespace {

constexpr std::int32_t White = 0xFFFFFF;
// An embedded object whose load is over.
constexpr int LoadDone = 3;

// Such text goes through tabbedTextOut, which expands tabs but, unlike extTextOut, is given no
// clip rectangle.
bool DrawsTabbed(const CHtmlElement& element)
{
    return element.fontClass == FontPreformatted || element.fontClass == FontDir;
}

// An unset colour is -1, so black (0) counts as a colour of its own.
std::int32_t OwnOr(std::int32_t colour, std::int32_t fallback)
{
    return colour == -1 ? fallback : colour;
}

} // namespace

// Register runs last, when the control id and object name are already set; the destructor undoes
// it.
CPageView::CPageView(ILayoutHost& host, QWidget* parent)
    : Window(parent)
    , m_host(host)
    , m_selection(std::make_unique<CSelection>(host, *this))
{
    setControlId(ViewId);
    setObjectName(ClassName);
    Register();
}

// A view deleted without its destroy handler leaves the registry too.
CPageView::~CPageView()
{
    Unregister();
}

// Null brings back the built-in CSelection, so m_selection is not left empty. The selection held
// before is deleted here, and pointers to it dangle.
void CPageView::SetSelection(std::unique_ptr<ISelection> selection)
{
    m_selection = selection ? std::move(selection) : std::make_unique<CSelection>(m_host, *this);
}

// The order of the tests matters: the first kind that matches ends the call, even if its cast
// fails and nothing is drawn. The static casts rely on the kind alone, so an element of kind
// KindRule must really be a CRuleElement, and likewise for tables and cells.
void CPageView::DrawItem(Dc& dc, ILayoutPage& page, const Rect& clip, const Rect& box,
    const CDisplayItem& item, CHtmlElement& element, bool printing)
{
    if (clip.isEmpty())
        return;
    if (element.kind == KindRule) {
        DrawRule(dc, box, static_cast<CRuleElement&>(element).size);
        return;
    }
    if (element.kind == KindImage) {
        if (auto* image = dynamic_cast<CImageElement*>(&element); image && !item.rect.isEmpty())
            DrawImage(dc, page, box, *image, printing);
        return;
    }
    if (element.kind == KindIsIndex) {
        if (auto* field = dynamic_cast<CFormField*>(&element))
            DrawIsIndex(dc, page, box, *field, printing);
        return;
    }
    if (element.IsFormField()) {
        if (auto* field = dynamic_cast<CFormField*>(&element))
            DrawField(dc, page, box, *field, printing);
        return;
    }
    if (element.kind == KindFrame) {
        DrawFrameBorder(dc, box, element);
        return;
    }
    if (element.IsTable()) {
        Draw3dFrame(dc, box, static_cast<const CTableElement&>(element), printing);
        return;
    }
    if (element.IsTableCell()) {
        DrawCell(dc, page, box, static_cast<const CTableCellElement&>(element), printing);
        return;
    }
    if (item.textLength > 0) {
        DrawTextRun(dc, page, clip, box, item, element, printing);
        return;
    }
    // Reached only by an item without text whose element matched no kind above. The ordered list
    // element itself gets no bullet.
    if (element.listMarker != 0 && element.kind != KindOrderedList)
        DrawBullet(dc, page, box, element, printing);
}

void CPageView::DrawImage(
    Dc& dc, ILayoutPage& page, const Rect& box, CImageElement& element, bool printing)
{
    // The box includes the element's outer spacing, so the border and the picture both lie inside
    // it.
    Rect r = Inset(box, element.hspace, element.vspace);
    if (element.border > 0) {
        const std::int32_t colour
            = element.HasStyle(StyleInLink) ? AnchorColour(page) : page.GetPageColours().text;
        const Brush brush = Brush::solid(static_cast<platform::win::COLORREF>(colour));
        // One frame a pixel, until the box has no inside left.
        for (int frame = 0; frame < element.border && !r.isEmpty(); ++frame) {
            dc.frameRect(r, brush);
            r = Inset(r, 1, 1);
        }
    }
    if (element.IsVideo()) {
        // On screen the placement pass moves the video's window there.
        if (printing)
            dc.frameRect(r, Brush::solid(0));
        return;
    }

    // Without an object for the source address only the border above is drawn.
    const LayoutObject found = page.LookUpObject(element.GetSourceUrl());
    IPaintedObject* object = found.object;
    if (!object)
        return;
    const std::shared_ptr<CHtmlImage>& image = object->GetImage();
    // Frames are stepped only once loading is over; until then the object draws the picture
    // itself, on each call.
    const bool animated = image && image->GetFrameCount() > 1 && object->GetLoadState() == LoadDone;
    // An animation's first drawing gives the element its own picture, whose current frame is
    // drawn from then on as the view steps it.
    if (animated && element.GetCachedPicture()) {
        element.RenderToDC(dc, r);
        return;
    }
    object->DrawImage(dc, r, element.alt);
    if (animated)
        element.SetCachedPicture(std::make_unique<CCachedImage>(image));
}

// Outside an anchor this is the page's plain link colour; otherwise the page chooses by the
// resolved address of the anchor.
std::int32_t CPageView::AnchorColour(ILayoutPage& page)
{
    if (!currentAnchor)
        return page.GetPageColours().link;
    return page.GetLinkColor(page.ResolveUrl(currentAnchor->href));
}

void CPageView::DrawTextRun(Dc& dc, ILayoutPage& page, const Rect& clip, const Rect& box,
    const CDisplayItem& item, const CHtmlElement& element, bool printing)
{
    const std::string text
        = page.GetDocument().GetElementTextPart(item.element, item.textStart, item.textLength);

    const PaintProperties properties = m_host.GetPaintProperties();
    std::int32_t colour = OwnOr(element.colour, page.GetPageColours().text);
    bool underline = false;
    if (element.HasStyle(StyleInLink)) {
        underline = properties.anchorUnderline == PaintProperties::UnderlineAlways;
        const bool onHover = properties.anchorUnderline == PaintProperties::UnderlineOnHover;
        // Pressed wins over hover. An underline set to appear on hover shows in both states, while
        // one set to always appear is already on.
        if (selection.IsInLink(itemIndex) && selection.pressedShown) {
            colour = OwnOr(page.GetPageColours().active, properties.activeColor);
            underline = underline || onHover;
        } else if (selection.IsInLink(itemIndex) && selection.hoverShown) {
            colour = properties.hoverColor;
            underline = underline || onHover;
        } else {
            // Written out rather than passed through OwnOr, whose fallback argument would resolve
            // the address even when the element has its own colour.
            colour = element.colour != -1 ? element.colour : AnchorColour(page);
        }
    }

    if (fontCache) {
        const int index = fontCache->GetUnderlinedFont(element.fontClass, underline);
        if (CHtmlFont* font = fontCache->GetFont(index))
            dc.selectFont(font->font);
    }

    if (printing) {
        DrawPrintedText(dc, text, box, element, colour);
        return;
    }
    if (!selection.HasSelection()) {
        DrawTextPiece(dc, text, box, 0, clip, element, colour);
        return;
    }
    DrawSelectedText(dc, page, text, clip, box, element, colour);
}

// Prints a run without clip or selection. White text turns black unless the page has a non-white
// background that is set to print: white on a dark page with BkgColorOn stays white, but with a
// white background colour it prints black.
void CPageView::DrawPrintedText(Dc& dc, std::string_view text, const Rect& box,
    const CHtmlElement& element, std::int32_t colour)
{
    if (text == " ")
        return;
    const PaintProperties properties = m_host.GetPaintProperties();
    platform::win::COLORREF previous = 0;
    if (!monochrome) {
        const bool keepsWhite = properties.backColor != White
            && (properties.printBackgroundColors == PaintProperties::BkgColorOn
                || properties.printBackgroundColors == PaintProperties::BkgColorAuto);
        if (colour == White && !keepsWhite)
            colour = 0;
        previous = dc.setTextColor(static_cast<platform::win::COLORREF>(colour));
    }
    if (DrawsTabbed(element))
        dc.tabbedTextOut(box.left, box.top, text, box.left);
    else
        dc.extTextOut(box.left, box.top, 0, nullptr, text);
    if (!monochrome)
        dc.setTextColor(previous);
}

// Splits the run into up to three pieces: plain, highlighted, plain. Items between the first and
// last are highlighted whole. With "Hello world" and offsets 2 to 4 in the same item, the pieces
// are "He", "llo" and " world".
void CPageView::DrawSelectedText(Dc& dc, ILayoutPage& page, std::string_view text, const Rect& clip,
    const Rect& box, const CHtmlElement& element, std::int32_t colour)
{
    // A selection dragged backwards runs from its end to its anchor.
    const TextPos first = std::min(selection.anchor, selection.end);
    const TextPos last = std::max(selection.anchor, selection.end);
    const int n = itemIndex;
    if (n < first.item || n > last.item) {
        DrawTextPiece(dc, text, box, 0, clip, element, colour);
        return;
    }

    // Offsets are held within the text, so one past its end gives an empty piece instead of making
    // substr throw.
    const auto piece = [&](std::size_t from, std::size_t to) {
        from = std::min(from, text.size());
        to = std::clamp(to, from, text.size());
        return text.substr(from, to - from);
    };
    const auto drawSelected = [&](std::string_view part, int x) {
        if (part.empty())
            return;
        // The opaque mode fills the highlight behind the letters; it must be switched back, or
        // later text would paint its background too.
        dc.setBkColor(highlightBackColour);
        dc.setBkMode(BkMode::Opaque);
        DrawTextPiece(
            dc, part, box, x, clip, element, static_cast<std::int32_t>(highlightTextColour));
        dc.setBkMode(BkMode::Transparent);
        dc.setBkColor(static_cast<platform::win::COLORREF>(page.GetPageColours().background));
    };

    // The last offset is inclusive, hence the + 1; an offset of -1 selects nothing in this item.
    const std::size_t selectedEnd
        = n == last.item ? static_cast<std::size_t>(std::max(last.offset + 1, 0)) : text.size();
    std::size_t selectedStart = 0;
    int selectedX = 0;
    if (n == first.item) {
        selectedStart = static_cast<std::size_t>(std::max(first.offset, 0));
        selectedX = first.x;
        if (selectedStart > 0)
            DrawTextPiece(dc, piece(0, selectedStart), box, 0, clip, element, colour);
    }
    drawSelected(piece(selectedStart, selectedEnd), selectedX);
    if (n == last.item) {
        const std::string_view rest = piece(selectedEnd, text.size());
        if (!rest.empty())
            DrawTextPiece(dc, rest, box, last.x, clip, element, colour);
    }
}

// xOffset moves the piece within the run, but tab stops are still measured from the box's left, so
// a run drawn in pieces keeps its columns.
void CPageView::DrawTextPiece(Dc& dc, std::string_view text, const Rect& box, int xOffset,
    const Rect& clip, const CHtmlElement& element, std::int32_t colour)
{
    std::string copy(text);
    std::replace(copy.begin(), copy.end(), '\xA0', ' ');
    platform::win::COLORREF previous = 0;
    if (!monochrome)
        previous = dc.setTextColor(static_cast<platform::win::COLORREF>(colour));
    if (DrawsTabbed(element))
        dc.tabbedTextOut(box.left + xOffset, box.top, copy, box.left);
    else
        dc.extTextOut(box.left + xOffset, box.top, platform::win::ETO_CLIPPED, &clip, copy);
    if (!monochrome)
        dc.setTextColor(previous);
}

// The dot is a third of the box's height, centred vertically: height 18 gives d = 6 and m = 6.
// Boxes lower than 6 give d of 1 or less and get no dot.
void CPageView::DrawBullet(
    Dc& dc, ILayoutPage& page, const Rect& box, const CHtmlElement& element, bool printing)
{
    const int height = box.bottom - box.top;
    const int d = height / 3;
    if (d <= 1)
        return;
    std::int32_t colour = OwnOr(element.colour, page.GetPageColours().text);
    if (printing && colour == White)
        colour = 0;
    const auto rgb = static_cast<platform::win::COLORREF>(colour);
    const Pen oldPen = dc.selectPen(Pen { PenStyle::Solid, 1, rgb });
    const Brush oldBrush = dc.selectBrush(Brush::solid(rgb));
    const int m = (height - d) / 2;
    dc.ellipse(Rect { box.left, box.top + m, box.left + d, box.bottom - m });
    dc.selectBrush(oldBrush);
    dc.selectPen(oldPen);
}

// Draws a sunken bar centred in the box, with thickness 0 standing for 2. For top 10, bottom 20
// and e = 2, y is 20 - 4 = 16, so the bar runs from 14 to 16.
void CPageView::DrawRule(Dc& dc, const Rect& rect, int thickness)
{
    const int e = thickness == 0 ? 2 : thickness;
    const int y = rect.bottom - (rect.bottom - rect.top - e) / 2;
    const PaintProperties properties = m_host.GetPaintProperties();
    const Pen oldPen = dc.selectPen(Pen { PenStyle::InsideFrame, 1, properties.bevelColorDark });
    dc.moveTo(rect.left, y);
    dc.lineTo(rect.left, y - e);
    dc.lineTo(rect.right, y - e);
    // The light pen goes on from the top right corner, where the dark line ended. A bar of
    // thickness 1 has only the dark edges.
    if (e > 1) {
        dc.selectPen(Pen { PenStyle::InsideFrame, 1, properties.bevelColorLight });
        dc.lineTo(rect.right, y);
        dc.lineTo(rect.left, y);
    }
    dc.selectPen(oldPen);
}

} // namespace marvik
