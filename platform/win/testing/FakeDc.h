#pragma once

#include "platform/win/DcBase.h"

#include <string>
#include <vector>

namespace platform::win {

// A device context for exact layout, selection, pagination and painting tests: it draws nothing,
// its metrics come only from the selected font's LogFont, and every call is appended to a log as
// one readable line ("TextOut 10,20 \"abc\"", "SelectFont Arial -16 700",
// "FillRect 0,0,10,10 #0000FF"), so tests compare logs as tables of expected lines.
//
// Metrics, with h = |lfHeight| (16 when 0, at most 4096): tmHeight h, tmDescent h / 4,
// tmAscent h - h / 4, every byte h / 2 wide (tabs by the tab rule), average width h / 2, no
// external leading.
//
// Capabilities start as a 96 dpi true-colour screen of the given size that does not print; the
// test changes them, and sets the mapping through the context's own calls.
class FakeDc final : public DcBase {
public:
    explicit FakeDc(int width = 800, int height = 600);

    const std::vector<std::string>& log() const { return log_; }
    void clearLog() { log_.clear(); }

    void setDeviceCaps(DeviceCap cap, int value);
    void setPrinting(bool printing);
    // As in a paint event: the bounding rectangle of the region to paint, in device units.
    void setPaintBounds(const base::Rect& bounds);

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
    // Logged with the lines it draws below it: "  line 38,12 \"QA\"".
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
    using DcBase::dpToLp;
    using DcBase::lpToDp;
    Point dpToLp(Point point) override;
    Point lpToDp(Point point) override;

    // Logged with the source's depth and size: "StretchDIBits 0,0,10,10 from 0,0,5,5 of 8-bit
    // 5x5 masked -> 5".
    int stretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
        int srcHeight, const Dib& dib, const Dib* mask, StretchCache* cache = nullptr) override;
    bool stretchBitmap(int x, int y, int width, int height, const QImage& bitmap, int xSrc,
        int ySrc, int srcWidth, int srcHeight) override;
    // Logged with the palette's size: "SelectPalette 216 entries background".
    PalettePtr selectPalette(PalettePtr palette, bool forceBackground) override;
    unsigned realizePalette() override;
    bool updateColors() override;
    COLORREF nearestColor(COLORREF color) override;

    int deviceCaps(DeviceCap cap) override;
    bool isPrinting() override;

protected:
    TextMetric fontMetrics(const Font& font) override;
    int charWidth(const Font& font, unsigned char byte) override;
    void paintText(const TextRun& run) override;
    void paintLine(Point, Point) override { }
    void paintRect(const base::Rect&, const Brush&) override { }
    void paintPattern(const base::Rect&, PatternOp) override { }
    void paintEllipse(const base::Rect&) override { }
    void paintRoundRect(const base::Rect&, int, int) override { }
    void paintPolygon(std::span<const Point>) override { }
    void paintDib(
        const ImageTarget&, const Dib&, const base::Rect&, const Dib*, StretchCache*) override
    {
    }
    void paintBitmap(const ImageTarget&, const QImage&, const base::Rect&) override { }

private:
    void note(std::string line) { log_.push_back(std::move(line)); }

    std::vector<std::string> log_;
    bool inDrawText_ = false;
};

} // namespace platform::win
