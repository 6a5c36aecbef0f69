/*
 * Draws the rings, outlines and groove bands that a ControlFrame describes as lines on a device
 * context. The drawing methods get their pens through Use, which skips a pen that is already
 * selected and remembers the one the context had at first, for the destructor to put back. The
 * context must outlive the painter, and a pen selected into it by other code in between would go
 * unnoticed by Use.
 */
#include "control/shell/chrome/CBevelPainter.h"

#include "control/shell/chrome/ControlFrame.h"
#include "platform/win/Dc.h"

namespace marvik {

using platform::base::Rect;
using platform::win::Pen;
using platform::win::PenStyle;

namespace {

void shrink(Rect& rect)
{
    ++rect.left;
    ++rect.top;
    --rect.right;
    --rect.bottom;
}

} // namespace

CBevelPainter::CBevelPainter(platform::win::Dc& dc, const Colours& colours)
    : m_dc(dc)
    , m_dark { PenStyle::InsideFrame, 1, colours.dark }
    , m_light { PenStyle::InsideFrame, 1, colours.light }
    , m_surface { PenStyle::InsideFrame, 1, colours.surface }
{
}

CBevelPainter::~CBevelPainter()
{
    if (m_selected)
        m_dc.selectPen(m_old);
}

void CBevelPainter::Use(const Pen& pen)
{
    if (m_selected == &pen)
        return;
    const Pen before = m_dc.selectPen(pen);
    // Only the first selection hands back the caller's pen; later ones return the painter's own.
    if (!m_selected)
        m_old = before;
    m_selected = &pen;
}

void CBevelPainter::PaintBevels(const ControlFrame& frame)
{
    PaintRings(frame.outerRing, frame.outerRings, frame.outerIndent);
    PaintOutlines(frame.surface, frame.surfaceOutlines);
    PaintRings(frame.innerRing, frame.innerRings, frame.innerIndent);
}

void CBevelPainter::PaintRings(Rect rect, int count, bool darkFirst)
{
    // rect is a copy, so shrinking it leaves the frame's rectangle as it was. A count of 0 or less
    // draws nothing.
    for (int round = 0; round < count && !rect.isEmpty(); ++round, shrink(rect)) {
        Use(darkFirst ? m_dark : m_light);
        m_dc.moveTo(rect.left, rect.bottom - 1);
        m_dc.lineTo(rect.left, rect.top);
        m_dc.lineTo(rect.right - 1, rect.top);
        // The second pen goes on from the top right corner where the first stopped. For a
        // rectangle from 0 to 10, the first draws (0,9) to (0,0) to (9,0), the second (9,0) to
        // (9,9) to (0,9).
        Use(darkFirst ? m_light : m_dark);
        m_dc.lineTo(rect.right - 1, rect.bottom - 1);
        m_dc.lineTo(rect.left, rect.bottom - 1);
    }
}

void CBevelPainter::PaintOutlines(Rect rect, int count)
{
    for (int round = 0; round < count && !rect.isEmpty(); ++round, shrink(rect)) {
        Use(m_surface);
        m_dc.moveTo(rect.left, rect.top);
        m_dc.lineTo(rect.right - 1, rect.top);
        m_dc.lineTo(rect.right - 1, rect.bottom - 1);
        m_dc.lineTo(rect.left, rect.bottom - 1);
        m_dc.lineTo(rect.left, rect.top);
    }
}

void CBevelPainter::PaintGroove(const Rect& groove, const ControlFrame& frame)
{
    if (groove.width() <= 0)
        return;
    const Pen& first = frame.grooveLightFirst ? m_light : m_dark;
    const Pen& second = frame.grooveLightFirst ? m_dark : m_light;
    const long long surfaceEnd = static_cast<long long>(frame.grooveShade) + frame.grooveSurface;
    for (int y = groove.top; y < groove.bottom; ++y) {
        const long long line = y - groove.top;
        Use(line < frame.grooveShade ? first : line < surfaceEnd ? m_surface : second);
        m_dc.moveTo(groove.left, y);
        m_dc.lineTo(groove.right, y);
    }
}

} // namespace marvik
