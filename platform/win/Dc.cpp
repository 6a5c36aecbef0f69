/*
 * Holds the parts of a device context that are the same for all devices, built on the virtual
 * calls a concrete context supplies. Handles go through the shared HandleTable, and bitBlt is a
 * stretchBlt of equal sizes, which ends in stretchBitmap.
 */
#include "platform/win/Dc.h"

#include "platform/com/HandleTable.h"

#include <algorithm>

namespace platform::win {

base::Rect rectSpanning(Point a, Point b)
{
    return { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) };
}

Dc::~Dc()
{
    // find tells whether a handle was ever given out; a context without one has nothing to remove.
    if (const com::OLE_HANDLE h = com::HandleTable::find(com::HandleKind::DrawingContext, this))
        com::HandleTable::remove(com::HandleKind::DrawingContext, h);
}

com::OLE_HANDLE Dc::handle()
{
    return com::HandleTable::add(com::HandleKind::DrawingContext, this);
}

Dc* Dc::fromHandle(com::OLE_HANDLE handle)
{
    return static_cast<Dc*>(com::HandleTable::lookup(com::HandleKind::DrawingContext, handle));
}

bool Dc::bitBlt(int x, int y, int width, int height, Dc& source, int xSrc, int ySrc)
{
    return stretchBlt(x, y, width, height, source, xSrc, ySrc, width, height);
}

bool Dc::stretchBlt(int x, int y, int width, int height, Dc& source, int xSrc, int ySrc,
    int srcWidth, int srcHeight)
{
    const QImage* bitmap = source.selectedBitmap();
    if (!bitmap)
        return false;
    // Both corners are mapped and then subtracted, so the size keeps its sign, by which
    // stretchBitmap decides on mirroring.
    const Point from = source.lpToDp(Point { xSrc, ySrc });
    const Point to = source.lpToDp(Point { xSrc + srcWidth, ySrc + srcHeight });
    return stretchBitmap(
        x, y, width, height, *bitmap, from.x, from.y, to.x - from.x, to.y - from.y);
}

base::Rect Dc::dpToLp(const base::Rect& rect)
{
    // A mapping with a negative extent swaps the corners, so they are put in order again.
    return rectSpanning(
        dpToLp(Point { rect.left, rect.top }), dpToLp(Point { rect.right, rect.bottom }));
}

base::Rect Dc::lpToDp(const base::Rect& rect)
{
    return rectSpanning(
        lpToDp(Point { rect.left, rect.top }), lpToDp(Point { rect.right, rect.bottom }));
}

} // namespace platform::win
