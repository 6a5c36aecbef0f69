#pragma once

#include "platform/base/Rect.h"
#include "platform/win/DcTypes.h"
#include "platform/win/Font.h"

#include <memory>
#include <span>
#include <string_view>

class QImage;

namespace platform::win {

class Dib;
class Palette;
class StretchCache;
using PalettePtr = std::shared_ptr<const Palette>;

// A device context: what layout, painting and printing measure and draw through. QtDc draws with a
// QPainter (on a window in its paint event, on an image, on a printer page) or only measures (a
// window's or the screen's context); FakeDc has fixed metrics and logs every call.
//
// Text is Windows-1252 bytes, one byte one character. Coordinates are logical units; rectangles
// leave out their right and bottom edges; lines leave out their end pixel. Colours are 0x00BBGGRR;
// a palette-relative colour draws as its red, green and blue, and kNoColor draws nothing.
//
// A context starts with the stock system font, a black 1-unit solid pen, a white brush, black text
// on a white background in opaque mode, text aligned at its top left, MM_TEXT, and no clip but the
// device's (in a paint event: the region to paint).
//
// GUI thread only.
class Dc {
public:
    Dc() = default;
    virtual ~Dc();
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;

    // The 32-bit handle a container passes for this context; made on first use, dropped with the
    // context.
    com::OLE_HANDLE handle();
    // The context behind a handle; null when the handle names no device context.
    static Dc* fromHandle(com::OLE_HANDLE handle);

    // Selected objects and text settings; each returns what was set before. Selecting a null font
    // fails, returns null and keeps the font.
    virtual FontPtr selectFont(FontPtr font) = 0;
    virtual Pen selectPen(const Pen& pen) = 0;
    virtual Brush selectBrush(const Brush& brush) = 0;
    virtual COLORREF setTextColor(COLORREF color) = 0;
    virtual COLORREF setBkColor(COLORREF color) = 0;
    virtual BkMode setBkMode(BkMode mode) = 0;
    virtual unsigned setTextAlign(unsigned align) = 0;

    // Saves the selected objects, colours, modes, clip, mapping and current point; returns the new
    // level (1 for the first save), 0 on failure.
    virtual int saveDc() = 0;
    // Goes back to the state saved at a level, dropping that level and those above it; -1 is the
    // last level saved, other negative levels count back from it. False for a level not saved.
    virtual bool restoreDc(int level) = 0;

    // Text with its top left (or, with TA_CENTER, its top centre) at x, y. Opaque mode fills the
    // text's cell with the background colour first.
    virtual bool textOut(int x, int y, std::string_view text) = 0;
    // options 0 or ETO_CLIPPED: with ETO_CLIPPED nothing is drawn outside clip.
    virtual bool extTextOut(
        int x, int y, unsigned options, const base::Rect* clip, std::string_view text)
        = 0;
    // Text whose tabs move to the stops of the tab rule counted from tabOrigin; returns the extent
    // drawn, from x to the end of the last character.
    virtual Size tabbedTextOut(int x, int y, std::string_view text, int tabOrigin) = 0;
    // The extent of tabbed text drawn from its own tab origin. Whole ints, however wide.
    virtual Size tabbedTextExtent(std::string_view text) = 0;
    // Width (the sum of the characters' widths, tabs included as characters) and tmHeight.
    virtual Size textExtent(std::string_view text) = 0;
    virtual TextMetric textMetrics() = 0;
    // Formatted text in a rectangle (DT_ flags); without DT_NOPREFIX "&" goes and "&&" gives "&".
    // Returns the height of the text drawn, or with DT_VCENTER | DT_SINGLELINE the distance from
    // the rectangle's top to the text's bottom; 0 on failure.
    virtual int drawText(std::string_view text, const base::Rect& rect, unsigned format) = 0;

    // Returns the current point before the move.
    virtual Point moveTo(int x, int y) = 0;
    // A line with the selected pen from the current point, which then moves to x, y.
    virtual bool lineTo(int x, int y) = 0;
    virtual bool fillRect(const base::Rect& rect, const Brush& brush) = 0;
    // A frame one logical unit wide just inside the rectangle, in the brush.
    virtual bool frameRect(const base::Rect& rect, const Brush& brush) = 0;
    // The rectangle with the selected brush.
    virtual bool patBlt(const base::Rect& rect, PatternOp op) = 0;
    // Figures with the selected pen for their outline and the selected brush inside, within the
    // bounding rectangle (wide solid pens straddle it; inside-frame ones stay within).
    virtual bool ellipse(const base::Rect& rect) = 0;
    virtual bool roundRect(const base::Rect& rect, int ellipseWidth, int ellipseHeight) = 0;
    virtual bool polygon(std::span<const Point> points) = 0;

    // The smallest rectangle holding what may be drawn, in logical units.
    virtual base::Rect clipBox() = 0;
    // Narrows the clip to a rectangle in logical units.
    virtual RegionKind intersectClipRect(const base::Rect& rect) = 0;
    // Replaces the clip with a rectangle in device units (within the device's own clip); null
    // removes it.
    virtual RegionKind selectClipRect(const base::Rect* deviceRect) = 0;

    virtual MapMode setMapMode(MapMode mode) = 0;
    virtual MapMode mapMode() = 0;
    // Extents count only in MM_ANISOTROPIC (1, 1 in MM_TEXT); a zero extent is refused. Each
    // returns the extent before.
    virtual Size setWindowExt(Size extent) = 0;
    virtual Size windowExt() = 0;
    virtual Size setViewportExt(Size extent) = 0;
    virtual Size viewportExt() = 0;
    // Rounded to the nearest unit, halves away from zero.
    virtual Point dpToLp(Point point) = 0;
    virtual Point lpToDp(Point point) = 0;
    base::Rect dpToLp(const base::Rect& rect);
    base::Rect lpToDp(const base::Rect& rect);

    // Bitmaps. Pixels are only copied (SRCCOPY) or drawn through a mask. Stretching takes for each
    // destination pixel the source pixel nearest its centre, of two as near the first
    // (COLORONCOLOR). A destination running right to left or bottom to top (its width or height,
    // in device units, of the other sign than the source's) mirrors the picture along that axis.
    // Nothing is drawn, and the call fails, on a context that only measures, for a width or
    // height of 0, or for a source part longer than a DIB's budget on a side.
    //
    // A part of a DIB: the source's y counts rows from the DIB's bottom row, as the rows are
    // stored. Source pixels the DIB does not hold (outside it, or rows not present) and, with a
    // mask (a 1-bit DIB of the picture's size), those whose bit is 1 leave the destination as it
    // is. Returns the number of source rows, 0 on failure (a mask that does not fit too). Given a
    // cache, a raster device draws through it (see StretchCache); other devices ignore it.
    virtual int stretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
        int srcHeight, const Dib& dib, const Dib* mask, StretchCache* cache = nullptr)
        = 0;
    // A part of a bitmap, in its pixels from its top left; its transparent pixels, and those
    // outside it, leave the destination as it is.
    virtual bool stretchBitmap(int x, int y, int width, int height, const QImage& bitmap, int xSrc,
        int ySrc, int srcWidth, int srcHeight)
        = 0;
    // From the bitmap of a memory context (source coordinates in its logical units); false when
    // the source holds no bitmap.
    bool bitBlt(int x, int y, int width, int height, Dc& source, int xSrc, int ySrc);
    bool stretchBlt(int x, int y, int width, int height, Dc& source, int xSrc, int ySrc,
        int srcWidth, int srcHeight);
    // The bitmap a memory context draws on; null for other contexts.
    virtual const QImage* selectedBitmap() { return nullptr; }

    // Palettes. A true-colour display has none: selecting one only remembers it (SaveDC keeps
    // it) and returns the one before (null for the stock palette); forceBackground changes
    // nothing. Realising maps no entry and returns 0; UpdateColors does nothing; the nearest
    // colour of any colour is itself.
    virtual PalettePtr selectPalette(PalettePtr palette, bool forceBackground) = 0;
    virtual unsigned realizePalette() = 0;
    virtual bool updateColors() = 0;
    virtual COLORREF nearestColor(COLORREF color) = 0;

    virtual int deviceCaps(DeviceCap cap) = 0;
    // True on a printer's context.
    virtual bool isPrinting() = 0;
};

// The rectangle with two opposite corners at a and b.
base::Rect rectSpanning(Point a, Point b);

} // namespace platform::win
