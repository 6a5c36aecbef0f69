/*
 * Draws borders and fills from lines one unit wide, whose light and dark colours make an edge look
 * raised or sunken. A table is painted from the outside in: caption room, rings, then the fill. A
 * cell looks up its table and row in the document by index and swaps the ring colours. Bevel
 * colours are asked of the host on each call, and the printing settings affect fills but not
 * rings. The tracker lives in two members that InvertTrackerRect changes and PaintTracker reads
 * during the next paint.
 */
#include "control/document/CDocumentStore.h"
#include "control/document/CFrameElement.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/render/CPageView.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "platform/win/Dc.h"

#include <algorithm>

// The page view's frames: table rings and fills, cell fills, frame bevels and the tracker.
namespace marvik {

using platform::base::Rect;
using platform::win::Brush;
using platform::win::COLORREF;
using platform::win::Dc;
using platform::win::Pen;
using platform::win::PenStyle;

namespace {

// Borders wider than this still take their full width; only the number of visible rings is
// limited.
constexpr int DrawnRings = 3;

Pen FramePen(COLORREF colour)
{
    return Pen { PenStyle::InsideFrame, 1, colour };
}

// One ring along the rectangle's edges: topLeft on the left and top, bottomRight on the right and
// bottom, every pixel of the ring drawn once.
void DrawRing(Dc& dc, const Rect& r, COLORREF topLeft, COLORREF bottomRight)
{
    // LineTo leaves out its end point, and the starts and ends here rely on that. In a 4 by 4
    // rectangle the first pen draws 3 pixels up the left side and 4 along the top, the second 2
    // down the right side and 3 along the bottom: 12, the whole ring. The top right and bottom
    // left corners get the first colour.
    const Pen old = dc.selectPen(FramePen(topLeft));
    dc.moveTo(r.left, r.bottom - 1);
    dc.lineTo(r.left, r.top);
    dc.lineTo(r.right, r.top);
    dc.selectPen(FramePen(bottomRight));
    dc.moveTo(r.right - 1, r.top + 1);
    dc.lineTo(r.right - 1, r.bottom - 1);
    dc.lineTo(r.left, r.bottom - 1);
    dc.selectPen(old);
}

} // namespace

// The screen always shows the fills. On paper the On settings fill on every printer, the Auto
// settings only when monochrome is false, so that member must be set before the items are drawn;
// other settings leave the paper bare.
bool CPageView::FillsTableBackground(bool printing) const
{
    if (!printing)
        return true;
    switch (m_host.GetPaintProperties().printBackgroundColors) {
    case PaintProperties::BkgTableColorOn:
    case PaintProperties::BkgColorOn:
        return true;
    case PaintProperties::BkgTableColorAuto:
    case PaintProperties::BkgColorAuto:
        return !monochrome;
    default:
        return false;
    }
}

// The table and cell code tests for -1, meaning no colour, before calling, because the cast below
// would turn it into an ordinary colour value.
void CPageView::FillBackground(Dc& dc, const Rect& rect, std::int32_t colour)
{
    if (rect.isEmpty())
        return;
    // Background brushes are palette-relative, as the shared palette expects.
    dc.fillRect(
        rect, Brush::solid(static_cast<COLORREF>(colour) | platform::win::kPaletteRelative));
}

void CPageView::Draw3dFrame(Dc& dc, const Rect& rect, const CTableElement& table, bool printing)
{
    Rect r = rect;
    // The caption's height is taken off the rectangle first, at the bottom for position 1 and
    // otherwise at the top, so the rings and the fill leave the caption out.
    if (table.captionPosition == 1)
        r.bottom -= table.captionHeight;
    else
        r.top += table.captionHeight;

    const PaintProperties properties = m_host.GetPaintProperties();
    // Every ring shrinks the rectangle; only the outer three are drawn, and none once it is empty.
    const int border = std::max(table.border, 0);
    const int drawn = std::min(border, DrawnRings);
    for (int ring = 0; ring < drawn && !r.isEmpty(); ++ring) {
        DrawRing(dc, r, properties.bevelColorLight, properties.bevelColorDark);
        r = Inset(r, 1, 1);
    }
    if (r.isEmpty())
        return;
    // The undrawn rings still take their room: a border of 5 draws 3 and moves in 2 more. The cap
    // at the longer side keeps a huge border from overflowing the coordinates, and is still enough
    // to empty the rectangle, so that FillBackground then does nothing.
    const int rest = std::min(border - drawn, std::max(r.right - r.left, r.bottom - r.top));
    r = Inset(r, rest, rest);
    if (table.backgroundColour != -1 && FillsTableBackground(printing))
        FillBackground(dc, r, table.backgroundColour);
}

void CPageView::Draw3dFrameColors(Dc& dc, const Rect& rect, const CTableElement& table,
    const CContainerElement* row, const CContainerElement& cell, bool printing)
{
    // The cell's own colour wins over its row's; when both are -1 nothing is filled and the
    // table's background stays visible.
    std::int32_t fill = cell.backgroundColour;
    if (fill == -1 && row)
        fill = row->backgroundColour;
    if (fill != -1 && FillsTableBackground(printing))
        FillBackground(dc, rect, fill);
    if (table.border <= 0)
        return;
    const PaintProperties properties = m_host.GetPaintProperties();
    // Dark comes first here, the reverse of the table's rings, which makes the cell look sunken.
    // The ring lies one pixel outside the cell, so it does not cover the fill: a cell from 10 to
    // 50 gets its lines at 9 and 50.
    DrawRing(dc, Inset(rect, -1, -1), properties.bevelColorDark, properties.bevelColorLight);
}

void CPageView::DrawCell(
    Dc& dc, ILayoutPage& page, const Rect& box, const CTableCellElement& cell, bool printing)
{
    const CDocumentStore& document = page.GetDocument();
    const auto* table = dynamic_cast<const CTableElement*>(document.GetAt(cell.tableIndex));
    // Without its table the cell has no border to go by and is left out, while a missing row only
    // costs the fallback colour.
    if (!table)
        return;
    const auto* row = dynamic_cast<const CContainerElement*>(document.GetAt(cell.rowIndex));
    Draw3dFrameColors(dc, box, *table, row, cell, printing);
}

void CPageView::DrawFrameBorder(Dc& dc, const Rect& box, const CHtmlElement& element)
{
    const auto* frame = dynamic_cast<const CFrameElement*>(&element);
    if (!frame || !frame->host || frame->border <= 0)
        return;
    // The far side gets the odd pixel, so both parts add up to the border: 5 becomes 2 and 3. A
    // border of 1 becomes 0 and 1, with no line at the left and top.
    const int nearWidth = frame->border / 2;
    DrawBevel(dc, box, nearWidth, frame->border - nearWidth);
}

void CPageView::DrawBevel(Dc& dc, const Rect& box, int nearWidth, int farWidth)
{
    const PaintProperties properties = m_host.GetPaintProperties();
    const Pen old = dc.selectPen(FramePen(properties.bevelColorTop));
    const auto vertical = [&](int x, int bottom) {
        dc.moveTo(x, box.top);
        dc.lineTo(x, bottom);
    };
    const auto horizontal = [&](int y, int right) {
        dc.moveTo(box.left, y);
        dc.lineTo(right, y);
    };
    // Each edge: its face lines from the outside in, then its one dark or light line.
    bool faceSelected = true;
    // The face pen is already selected on entry, so it is selected again only after an edge line
    // has replaced it.
    const auto face = [&] {
        if (!faceSelected)
            dc.selectPen(FramePen(properties.bevelColorTop));
        faceSelected = true;
    };
    const auto edge = [&](COLORREF colour) {
        dc.selectPen(FramePen(colour));
        faceSelected = false;
    };
    // With a left side at 100 and nearWidth 3, the face lines are at 100 and 101 and the dark line
    // at 102, next to the frame's content. A width of 1 leaves just the dark line.
    if (box.left > 0 && nearWidth > 0) {
        face();
        for (int i = 0; i < nearWidth - 1; ++i)
            vertical(box.left + i, box.bottom);
        edge(properties.bevelColorDark);
        vertical(box.left + nearWidth - 1, box.bottom - 1);
    }
    if (box.top > 0 && nearWidth > 0) {
        face();
        for (int i = 0; i < nearWidth - 1; ++i)
            horizontal(box.top + i, box.right);
        edge(properties.bevelColorDark);
        horizontal(box.top + nearWidth - 1, box.right - 1);
    }
    // The far edges count inwards from the exclusive right and bottom: a right side at 200 with
    // farWidth 3 has its face at 199 and 198 and the light line at 197. viewWidth and viewHeight
    // must be current, since they decide whether an edge touches the view's border and is left
    // out.
    if (box.right < viewWidth && farWidth > 0) {
        face();
        for (int i = 0; i < farWidth - 1; ++i)
            vertical(box.right - 1 - i, box.bottom);
        edge(properties.bevelColorLight);
        vertical(box.right - farWidth, box.bottom);
    }
    if (box.bottom < viewHeight && farWidth > 0) {
        face();
        for (int i = 0; i < farWidth - 1; ++i)
            horizontal(box.bottom - 1 - i, box.right);
        edge(properties.bevelColorLight);
        horizontal(box.bottom - farWidth, box.right);
    }
    dc.selectPen(old);
}

void CPageView::InvertTrackerRect(const Rect& rect)
{
    // A different rectangle replaces the shown one without a call to hide it first; the repaint
    // redraws the page, which removes the old inversion.
    if (m_trackerShown && m_tracker == rect) {
        m_trackerShown = false;
    } else {
        m_tracker = rect;
        m_trackerShown = true;
    }
    repaint();
}

void CPageView::PaintTracker(Dc& dc) const
{
    // While a frame border is dragged, the tracker is its rectangle; the mouse handlers invalidate
    // where it was and where it goes.
    const Rect* tracker = GetTrackerRect();
    // Declared outside the if because tracker points to it until the end of the method.
    Rect border;
    if (m_selection->GetBorderState() == ISelection::DraggingBorder) {
        border = m_selection->GetBorderRect();
        tracker = &border;
    }
    if (!tracker)
        return;
    // Inverting through the halftone pattern changes the pixels already there, so this has to run
    // after the page's items are drawn.
    const Brush old = dc.selectBrush(Brush::halftone());
    dc.patBlt(*tracker, platform::win::PatternOp::Invert);
    dc.selectBrush(old);
}

} // namespace marvik
