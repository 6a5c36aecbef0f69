#pragma once

#include "platform/win/Dc.h"

#include <optional>
#include <vector>

namespace platform::win {

// What every device context keeps and works out the same way: the selected objects, colours and
// modes, saved levels, mapping, clipping, the current point, text layout with the tab rule, and the
// lines of DrawText. A device draws through the paint hooks (in logical units; the device maps
// them) and measures through the font hooks.
class DcBase : public Dc {
public:
    using Dc::dpToLp;
    using Dc::lpToDp;

    FontPtr selectFont(FontPtr font) override;
    Pen selectPen(const Pen& pen) override;
    Brush selectBrush(const Brush& brush) override;
    COLORREF setTextColor(COLORREF color) override;
    COLORREF setBkColor(COLORREF color) override;
    BkMode setBkMode(BkMode mode) override;
    unsigned setTextAlign(unsigned align) override;

    int saveDc() override;
    bool restoreDc(int level) override;

    bool textOut(int x, int y, std::string_view text) override;
    bool extTextOut(
        int x, int y, unsigned options, const base::Rect* clip, std::string_view text) override;
    Size tabbedTextOut(int x, int y, std::string_view text, int tabOrigin) override;
    Size tabbedTextExtent(std::string_view text) override;
    Size textExtent(std::string_view text) override;
    TextMetric textMetrics() override;
    int drawText(std::string_view text, const base::Rect& rect, unsigned format) override;

    Point moveTo(int x, int y) override;
    bool lineTo(int x, int y) override;
    bool fillRect(const base::Rect& rect, const Brush& brush) override;
    bool frameRect(const base::Rect& rect, const Brush& brush) override;
    bool patBlt(const base::Rect& rect, PatternOp op) override;
    bool ellipse(const base::Rect& rect) override;
    bool roundRect(const base::Rect& rect, int ellipseWidth, int ellipseHeight) override;
    bool polygon(std::span<const Point> points) override;

    base::Rect clipBox() override;
    RegionKind intersectClipRect(const base::Rect& rect) override;
    RegionKind selectClipRect(const base::Rect* deviceRect) override;

    MapMode setMapMode(MapMode mode) override;
    MapMode mapMode() override;
    Size setWindowExt(Size extent) override;
    Size windowExt() override;
    Size setViewportExt(Size extent) override;
    Size viewportExt() override;
    Point dpToLp(Point point) override;
    Point lpToDp(Point point) override;

    int stretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
        int srcHeight, const Dib& dib, const Dib* mask, StretchCache* cache = nullptr) override;
    bool stretchBitmap(int x, int y, int width, int height, const QImage& bitmap, int xSrc,
        int ySrc, int srcWidth, int srcHeight) override;

    PalettePtr selectPalette(PalettePtr palette, bool forceBackground) override;
    unsigned realizePalette() override;
    bool updateColors() override;
    COLORREF nearestColor(COLORREF color) override;

    int deviceCaps(DeviceCap cap) override;
    bool isPrinting() override;

protected:
    struct Device {
        int width = 0;
        int height = 0;
        int logPixelsX = 96;
        int logPixelsY = 96;
        int numColors = -1;
        int rasterCaps = RC_BITBLT | RC_DI_BITMAP | RC_STRETCHBLT;
        bool printing = false;
        // False for a context that only measures: its drawing calls draw nothing and fail.
        bool draws = true;
    };

    // One byte of a text run at its x; tabs have no glyph.
    struct Glyph {
        unsigned char byte;
        int x;
    };
    // A line of text to draw: its cell runs from x to x + width and from y down by tmHeight.
    struct TextRun {
        int x = 0;
        int y = 0;
        int width = 0;
        std::vector<Glyph> glyphs;
        // Nothing of the run is drawn outside this rectangle, when given.
        const base::Rect* clip = nullptr;
    };

    // paintBounds: where the device lets the context draw, in device units (in a paint event the
    // bounding rectangle of the region to paint); the clip never reaches outside it.
    DcBase(const Device& device, const base::Rect& paintBounds);

    // The font hooks, in logical units.
    virtual TextMetric fontMetrics(const Font& font) = 0;
    virtual int charWidth(const Font& font, unsigned char byte) = 0;
    // The paint hooks, in logical units; called only on a context that draws.
    virtual void paintText(const TextRun& run) = 0;
    virtual void paintLine(Point from, Point to) = 0;
    virtual void paintRect(const base::Rect& rect, const Brush& brush) = 0;
    virtual void paintPattern(const base::Rect& rect, PatternOp op) = 0;
    virtual void paintEllipse(const base::Rect& rect) = 0;
    virtual void paintRoundRect(const base::Rect& rect, int ellipseWidth, int ellipseHeight) = 0;
    virtual void paintPolygon(std::span<const Point> points) = 0;
    // Where a bitmap call draws: a rectangle in device units, and whether the picture is mirrored
    // across it.
    struct ImageTarget {
        base::Rect device;
        bool mirrorX = false;
        bool mirrorY = false;
    };
    // A part of a DIB or of a bitmap, in picture coordinates (top-down), stretched into the
    // target; called only on a context that draws, and only for a target that is not empty.
    virtual void paintDib(const ImageTarget& target, const Dib& dib, const base::Rect& part,
        const Dib* mask, StretchCache* cache)
        = 0;
    virtual void paintBitmap(
        const ImageTarget& target, const QImage& bitmap, const base::Rect& part)
        = 0;
    // The clip changed (by a clip call or a restore).
    virtual void clipChanged() { }

    Device& device() { return device_; }
    void setPaintBounds(const base::Rect& bounds);

    const Font& currentFont() const { return *state_.font; }
    const Pen& currentPen() const { return state_.pen; }
    const Brush& currentBrush() const { return state_.brush; }
    COLORREF textColor() const { return state_.textColor; }
    COLORREF bkColor() const { return state_.bkColor; }
    BkMode bkMode() const { return state_.bkMode; }
    // The clip set by the caller, if any, and what may be drawn: that clip within the paint bounds;
    // both in device units.
    const std::optional<base::Rect>& callerClip() const { return state_.clip; }
    base::Rect deviceClip() const;
    // The mapping, for the device: points, rectangles (normalised) and lengths along each axis,
    // rounded to whole pixels.
    Point toDevice(Point point) const;
    base::Rect toDevice(const base::Rect& rect) const;
    base::Rect toLogical(const base::Rect& rect) const;
    Size lengthToDevice(Size logical) const;
    // Device pixels per logical unit along each axis.
    double scaleX() const;
    double scaleY() const;

private:
    struct State {
        FontPtr font;
        Pen pen;
        Brush brush;
        COLORREF textColor = 0;
        COLORREF bkColor = 0xFFFFFF;
        BkMode bkMode = BkMode::Opaque;
        unsigned textAlign = TA_TOP | TA_LEFT;
        std::optional<base::Rect> clip;
        MapMode mapMode = MapMode::Text;
        Size windowExt { 1, 1 };
        Size viewportExt { 1, 1 };
        Point current;
        PalettePtr palette;
    };

    // Lays text out from x; with a tab origin, tabs jump to the stops counted from it.
    TextRun layoutText(int x, int y, std::string_view text, const int* tabOrigin);
    // TextOut and ExtTextOut; the clip may be null.
    bool outputText(int x, int y, const base::Rect* clip, std::string_view text);
    int widthOf(std::string_view text);
    void breakIntoLines(
        std::string_view paragraph, int width, std::vector<std::string_view>& lines);
    Point toLogical(Point point) const;
    RegionKind clipKind() const;
    // The device rectangle of a destination and its mirroring against a source's extents; none
    // when the destination overflows. Its rectangle may be empty.
    std::optional<ImageTarget> imageTarget(
        int x, int y, int width, int height, int srcWidth, int srcHeight) const;

    Device device_;
    base::Rect paintBounds_;
    State state_;
    std::vector<State> saved_;
};

} // namespace platform::win
