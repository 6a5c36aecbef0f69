/*
 * Turns drawing calls on a device context into lines of text in log_, while DcBase still does the
 * state keeping and arithmetic behind them. Calls whose result belongs in their line go to DcBase
 * first and are noted afterwards; calls noted by their arguments alone are written down before
 * DcBase runs. The helpers at the top format values for these lines, so a change there alters the
 * text of many entries. Font measurements come from simple arithmetic on the font's height, not
 * from installed fonts. drawText and paintText work together through inDrawText_, which lets
 * laid-out lines appear beneath the call that produced them.
 */
#include "platform/win/testing/FakeDc.h"

#include "platform/win/Dib.h"
#include "platform/win/Palette.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform::win {
namespace {

// Takes an int, so callers holding a container size or an unsigned count cast it first.
std::string number(int value)
{
    return std::to_string(value);
}

std::string pair(int a, int b)
{
    return number(a) + "," + number(b);
}

std::string point(Point p)
{
    return pair(p.x, p.y);
}

std::string size(Size s)
{
    return pair(s.cx, s.cy);
}

// A corner and extents: "0,0 10x-10".
std::string area(int x, int y, int width, int height)
{
    return pair(x, y) + " " + number(width) + "x" + number(height);
}

// The four edges, not a corner and extents as area() gives: left 10, top 20, right 30, bottom 50
// reads "10,20,30,50", where area() would write "10,20 20x30".
std::string rect(const base::Rect& r)
{
    return pair(r.left, r.top) + "," + pair(r.right, r.bottom);
}

// "#RRGGBB"; palette-relative colours keep their flag as a leading "pal".
std::string color(COLORREF c)
{
    // Tested before any formatting, since this marker would otherwise be printed as though its
    // bytes were a colour.
    if (c == kNoColor)
        return "none";
    char text[16];
    // Red sits in the lowest byte of a COLORREF and blue in the third, so 0x00FF8000 prints as
    // "#0080FF". The masks keep the top byte out of the digits; the palette flag is reported
    // separately below.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return (c & kPaletteRelative ? "pal" : "") + std::string(text);
}

// In double quotes, with quotes, backslashes and control bytes escaped.
std::string quotedText(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Through unsigned char, bytes from 0x80 up compare as large values and are copied
        // unchanged. As a signed char they would be negative, pass the test for control bytes and
        // be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            // The escape takes four characters and a terminator, which fits the buffer: byte 0x1B
            // becomes "\x1B".
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Only a solid brush shows its colour; for the null and halftone styles any colour stored in the
// brush is left out.
std::string brush(const Brush& b)
{
    switch (b.style) {
    case BrushStyle::Null:
        return "null";
    case BrushStyle::Halftone:
        return "halftone";
    case BrushStyle::Solid:
        break;
    }
    return color(b.color);
}

// A null pen is noted without width or colour, so two null pens that differ in those fields give
// the same text.
std::string pen(const Pen& p)
{
    switch (p.style) {
    case PenStyle::Null:
        return "null";
    case PenStyle::Dot:
        return "dot " + number(p.width) + " " + color(p.color);
    case PenStyle::InsideFrame:
        return "insideframe " + number(p.width) + " " + color(p.color);
    case PenStyle::Solid:
        break;
    }
    return "solid " + number(p.width) + " " + color(p.color);
}

std::string font(const Font& f)
{
    const LogFont& d = f.description();
    // An empty face name is written as a pair of quotes, so that the height and weight after it
    // keep their place in the line.
    std::string line = (d.lfFaceName.empty() ? "\"\"" : d.lfFaceName) + " " + number(d.lfHeight)
        + " " + number(d.lfWeight);
    if (d.lfItalic)
        line += " italic";
    if (d.lfUnderline)
        line += " underline";
    if (d.lfStrikeOut)
        line += " strikeout";
    return line;
}

std::string region(RegionKind kind)
{
    switch (kind) {
    case RegionKind::Null:
        return "null";
    case RegionKind::Simple:
        return "simple";
    case RegionKind::Error:
        break;
    }
    return "error";
}

std::string mode(MapMode m)
{
    return m == MapMode::Anisotropic ? "anisotropic" : "text";
}

std::string format(unsigned flags)
{
    // The order of this table, not the way the caller combined the flags, decides the order in the
    // text: DT_SINGLELINE | DT_CENTER gives "center|singleline". A flag missing from the table
    // leaves no trace.
    static const std::pair<unsigned, const char*> names[] = {
        { DT_CENTER, "center" },
        { DT_VCENTER, "vcenter" },
        { DT_WORDBREAK, "wordbreak" },
        { DT_SINGLELINE, "singleline" },
        { DT_NOCLIP, "noclip" },
        { DT_NOPREFIX, "noprefix" },
    };
    std::string text;
    for (const auto& [flag, name] : names) {
        if (flags & flag)
            text += (text.empty() ? "" : "|") + std::string(name);
    }
    // Reached with no text when none of the flags in the table is set, even if other bits are.
    return text.empty() ? "left|top" : text;
}

std::string cap(DeviceCap c)
{
    switch (c) {
    case DeviceCap::HorzRes:
        return "HORZRES";
    case DeviceCap::VertRes:
        return "VERTRES";
    case DeviceCap::NumColors:
        return "NUMCOLORS";
    case DeviceCap::RasterCaps:
        return "RASTERCAPS";
    case DeviceCap::LogPixelsX:
        return "LOGPIXELSX";
    case DeviceCap::LogPixelsY:
        return "LOGPIXELSY";
    }
    return "?";
}

// Height used for all measuring here. The sign is dropped, so -12 and 12 measure alike, and a
// height of 0 counts as 16. The absolute value is taken as long long because the smallest int has
// no positive counterpart in int.
int heightOf(const Font& f)
{
    // Kept within what a font can be, so that no width overflows.
    const long long h = std::min<long long>(std::llabs(f.description().lfHeight), 4096);
    return h == 0 ? 16 : static_cast<int>(h);
}

} // namespace

// The size serves twice: as the device's dimensions and as a rectangle from the origin that covers
// the whole device.
FakeDc::FakeDc(int width, int height)
    : DcBase(Device { width, height }, { 0, 0, width, height })
{
}

// Changes what the device reports and adds nothing to the log. Setting HorzRes or VertRes does not
// update the rectangle handed to DcBase at construction.
void FakeDc::setDeviceCaps(DeviceCap c, int value)
{
    switch (c) {
    case DeviceCap::HorzRes:
        device().width = value;
        break;
    case DeviceCap::VertRes:
        device().height = value;
        break;
    case DeviceCap::NumColors:
        device().numColors = value;
        break;
    case DeviceCap::RasterCaps:
        device().rasterCaps = value;
        break;
    case DeviceCap::LogPixelsX:
        device().logPixelsX = value;
        break;
    case DeviceCap::LogPixelsY:
        device().logPixelsY = value;
        break;
    }
}

void FakeDc::setPrinting(bool printing)
{
    device().printing = printing;
}

void FakeDc::setPaintBounds(const base::Rect& bounds)
{
    DcBase::setPaintBounds(bounds);
}

TextMetric FakeDc::fontMetrics(const Font& f)
{
    const int h = heightOf(f);
    // The second value is what remains after the quarter is taken off, so the two parts add up to
    // the height despite integer division: a height of 10 gives 8 and 2, with an average width of
    // 5.
    return { h, h - h / 4, h / 4, h / 2, 0 };
}

// The byte is ignored: all characters are equally wide, 8 units at the default height of 16, which
// agrees with the average width in fontMetrics. Expected text widths can therefore be worked out
// by hand.
int FakeDc::charWidth(const Font& f, unsigned char)
{
    return heightOf(f) / 2;
}

void FakeDc::paintText(const TextRun& run)
{
    // Runs painted outside drawText are dropped, as textOut and the related methods note their
    // text themselves and would otherwise log it twice.
    if (!inDrawText_)
        return;
    std::string text;
    // Joins the bytes of the glyphs back into text; only the run's starting point is noted, not
    // the position of single glyphs.
    for (const Glyph& glyph : run.glyphs)
        text += static_cast<char>(glyph.byte);
    note("  line " + pair(run.x, run.y) + " " + quotedText(text));
}

FontPtr FakeDc::selectFont(FontPtr f)
{
    // Must come before the call below, which moves f away and may leave it null.
    note(f ? "SelectFont " + font(*f) : "SelectFont null");
    return DcBase::selectFont(std::move(f));
}

Pen FakeDc::selectPen(const Pen& p)
{
    note("SelectPen " + pen(p));
    return DcBase::selectPen(p);
}

Brush FakeDc::selectBrush(const Brush& b)
{
    note("SelectBrush " + brush(b));
    return DcBase::selectBrush(b);
}

COLORREF FakeDc::setTextColor(COLORREF c)
{
    note("SetTextColor " + color(c));
    return DcBase::setTextColor(c);
}

COLORREF FakeDc::setBkColor(COLORREF c)
{
    note("SetBkColor " + color(c));
    return DcBase::setBkColor(c);
}

BkMode FakeDc::setBkMode(BkMode m)
{
    note(std::string("SetBkMode ") + (m == BkMode::Opaque ? "opaque" : "transparent"));
    return DcBase::setBkMode(m);
}

unsigned FakeDc::setTextAlign(unsigned align)
{
    // Compared with the whole of TA_CENTER because in GDI it is a mask of two bits (6), one of
    // them shared with TA_RIGHT (2); a plain non-zero test would report right alignment as
    // centred. Whatever is not centred is noted as left.
    note(std::string("SetTextAlign ") + ((align & TA_CENTER) == TA_CENTER ? "center" : "left"));
    return DcBase::setTextAlign(align);
}

int FakeDc::saveDc()
{
    // The level exists only once DcBase has saved the state, so the note follows the call.
    const int level = DcBase::saveDc();
    note("SaveDC -> " + number(level));
    return level;
}

bool FakeDc::restoreDc(int level)
{
    const bool restored = DcBase::restoreDc(level);
    // A failed restore is noted too, with the level that was asked for.
    note("RestoreDC " + number(level) + (restored ? "" : " failed"));
    return restored;
}

bool FakeDc::textOut(int x, int y, std::string_view text)
{
    note("TextOut " + pair(x, y) + " " + quotedText(text));
    return DcBase::textOut(x, y, text);
}

bool FakeDc::extTextOut(
    int x, int y, unsigned options, const base::Rect* clip, std::string_view text)
{
    // The rectangle counts only when the option is set and a pointer was given, which also keeps
    // the line below from dereferencing null. DcBase still gets the original arguments.
    const bool clipped = (options & ETO_CLIPPED) && clip;
    note("ExtTextOut " + pair(x, y) + (clipped ? " clipped " + rect(*clip) : "") + " "
        + quotedText(text));
    return DcBase::extTextOut(x, y, options, clip, text);
}

Size FakeDc::tabbedTextOut(int x, int y, std::string_view text, int tabOrigin)
{
    const Size extent = DcBase::tabbedTextOut(x, y, text, tabOrigin);
    note("TabbedTextOut " + pair(x, y) + " " + quotedText(text) + " origin " + number(tabOrigin)
        + " -> " + size(extent));
    return extent;
}

Size FakeDc::tabbedTextExtent(std::string_view text)
{
    const Size extent = DcBase::tabbedTextExtent(text);
    note("GetTabbedTextExtent " + quotedText(text) + " -> " + size(extent));
    return extent;
}

Size FakeDc::textExtent(std::string_view text)
{
    const Size extent = DcBase::textExtent(text);
    note("GetTextExtentPoint32 " + quotedText(text) + " -> " + size(extent));
    return extent;
}

TextMetric FakeDc::textMetrics()
{
    const TextMetric m = DcBase::textMetrics();
    note("GetTextMetrics -> height " + number(m.tmHeight) + " ascent " + number(m.tmAscent)
        + " descent " + number(m.tmDescent) + " average " + number(m.tmAveCharWidth) + " leading "
        + number(m.tmExternalLeading));
    return m;
}

int FakeDc::drawText(std::string_view text, const base::Rect& r, unsigned flags)
{
    // Index of the placeholder added next. The height is known only after DcBase has drawn, but by
    // then paintText has added its lines, so the slot is reserved first and filled in later. This
    // relies on note() appending one entry. An index stays valid when the log grows, where a
    // reference might not.
    const std::size_t at = log_.size();
    note("");
    // Set only around the DcBase call, so that paintText notes the runs of this text and no
    // others.
    inDrawText_ = true;
    const int height = DcBase::drawText(text, r, flags);
    inDrawText_ = false;
    log_[at] = "DrawText " + rect(r) + " " + format(flags) + " " + quotedText(text) + " -> "
        + number(height);
    return height;
}

Point FakeDc::moveTo(int x, int y)
{
    note("MoveTo " + pair(x, y));
    return DcBase::moveTo(x, y);
}

bool FakeDc::lineTo(int x, int y)
{
    note("LineTo " + pair(x, y));
    return DcBase::lineTo(x, y);
}

bool FakeDc::fillRect(const base::Rect& r, const Brush& b)
{
    note("FillRect " + rect(r) + " " + brush(b));
    return DcBase::fillRect(r, b);
}

bool FakeDc::frameRect(const base::Rect& r, const Brush& b)
{
    note("FrameRect " + rect(r) + " " + brush(b));
    return DcBase::frameRect(r, b);
}

bool FakeDc::patBlt(const base::Rect& r, PatternOp op)
{
    note("PatBlt " + rect(r) + (op == PatternOp::Invert ? " invert" : " copy"));
    return DcBase::patBlt(r, op);
}

bool FakeDc::ellipse(const base::Rect& r)
{
    note("Ellipse " + rect(r));
    return DcBase::ellipse(r);
}

bool FakeDc::roundRect(const base::Rect& r, int ellipseWidth, int ellipseHeight)
{
    note("RoundRect " + rect(r) + " " + pair(ellipseWidth, ellipseHeight));
    return DcBase::roundRect(r, ellipseWidth, ellipseHeight);
}

bool FakeDc::polygon(std::span<const Point> points)
{
    // The points follow on the same line in the order given; an empty span leaves just the word
    // "Polygon".
    std::string line = "Polygon";
    for (const Point& p : points)
        line += " " + point(p);
    note(line);
    return DcBase::polygon(points);
}

base::Rect FakeDc::clipBox()
{
    const base::Rect box = DcBase::clipBox();
    note("GetClipBox -> " + rect(box));
    return box;
}

RegionKind FakeDc::intersectClipRect(const base::Rect& r)
{
    const RegionKind kind = DcBase::intersectClipRect(r);
    note("IntersectClipRect " + rect(r) + " -> " + region(kind));
    return kind;
}

RegionKind FakeDc::selectClipRect(const base::Rect* deviceRect)
{
    const RegionKind kind = DcBase::selectClipRect(deviceRect);
    // A null pointer is a valid argument here and is noted as "none"; the pointer itself goes to
    // DcBase unchanged.
    note("SelectClipRect " + (deviceRect ? rect(*deviceRect) : std::string("none")) + " -> "
        + region(kind));
    return kind;
}

MapMode FakeDc::setMapMode(MapMode m)
{
    // Notes the mode asked for; the value DcBase returns goes to the caller without appearing in
    // the log.
    note("SetMapMode " + mode(m));
    return DcBase::setMapMode(m);
}

MapMode FakeDc::mapMode()
{
    // Queries are noted as well as changes, so reading state through these methods adds lines to
    // the log.
    const MapMode m = DcBase::mapMode();
    note("GetMapMode -> " + mode(m));
    return m;
}

Size FakeDc::setWindowExt(Size extent)
{
    note("SetWindowExt " + size(extent));
    return DcBase::setWindowExt(extent);
}

Size FakeDc::windowExt()
{
    const Size extent = DcBase::windowExt();
    note("GetWindowExt -> " + size(extent));
    return extent;
}

Size FakeDc::setViewportExt(Size extent)
{
    note("SetViewportExt " + size(extent));
    return DcBase::setViewportExt(extent);
}

Size FakeDc::viewportExt()
{
    const Size extent = DcBase::viewportExt();
    note("GetViewportExt -> " + size(extent));
    return extent;
}

Point FakeDc::dpToLp(Point p)
{
    const Point logical = DcBase::dpToLp(p);
    // Both points are noted, which makes the effect of the current mapping visible in the log.
    note("DPtoLP " + point(p) + " -> " + point(logical));
    return logical;
}

Point FakeDc::lpToDp(Point p)
{
    const Point device = DcBase::lpToDp(p);
    note("LPtoDP " + point(p) + " -> " + point(device));
    return device;
}

int FakeDc::stretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
    int srcHeight, const Dib& dib, const Dib* mask, StretchCache* cache)
{
    const int rows = DcBase::stretchDIBits(
        x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, dib, mask, cache);
    // Extents are printed with their sign, so a mirrored drawing shows as a negative width or
    // height. The size after the bit count is that of the whole DIB, not of the part drawn. A mask
    // shows only by its presence, and the cache is not mentioned.
    note("StretchDIBits " + area(x, y, width, height) + " from "
        + area(xSrc, ySrc, srcWidth, srcHeight) + " of " + number(dib.bitCount()) + "-bit "
        + number(dib.width()) + "x" + number(dib.height()) + (mask ? " masked" : "") + " -> "
        + number(rows));
    return rows;
}

bool FakeDc::stretchBitmap(int x, int y, int width, int height, const QImage& bitmap, int xSrc,
    int ySrc, int srcWidth, int srcHeight)
{
    const bool drawn
        = DcBase::stretchBitmap(x, y, width, height, bitmap, xSrc, ySrc, srcWidth, srcHeight);
    note("StretchBitmap " + area(x, y, width, height) + " from "
        + area(xSrc, ySrc, srcWidth, srcHeight) + " of " + number(bitmap.width()) + "x"
        + number(bitmap.height()) + (drawn ? "" : " failed"));
    return drawn;
}

PalettePtr FakeDc::selectPalette(PalettePtr palette, bool forceBackground)
{
    // Reads the palette before it is moved into DcBase below; in the other order the entry count
    // could no longer be taken from it. A null palette is noted as "none".
    note("SelectPalette "
        + (palette ? number(static_cast<int>(palette->entries().size())) + " entries" : "none")
        + (forceBackground ? " background" : ""));
    return DcBase::selectPalette(std::move(palette), forceBackground);
}

unsigned FakeDc::realizePalette()
{
    const unsigned mapped = DcBase::realizePalette();
    note("RealizePalette -> " + number(static_cast<int>(mapped)));
    return mapped;
}

bool FakeDc::updateColors()
{
    note("UpdateColors");
    return DcBase::updateColors();
}

COLORREF FakeDc::nearestColor(COLORREF c)
{
    const COLORREF nearest = DcBase::nearestColor(c);
    // The flag for palette-relative colours is printed for both values, so the line also shows
    // whether it differs between the request and the answer.
    note("GetNearestColor " + color(c) + " -> " + color(nearest));
    return nearest;
}

int FakeDc::deviceCaps(DeviceCap c)
{
    const int value = DcBase::deviceCaps(c);
    note("GetDeviceCaps " + cap(c) + " -> " + number(value));
    return value;
}

bool FakeDc::isPrinting()
{
    const bool printing = DcBase::isPrinting();
    note(std::string("IsPrinting -> ") + (printing ? "yes" : "no"));
    return printing;
}

} // namespace platform::win
