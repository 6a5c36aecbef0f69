/*
 * Keeps the state of a drawing context and prepares drawing calls for the paint steps of a device.
 * Drawing calls check device_.draws, so a context that only measures refuses them, then lay out
 * text or work out source and target rectangles and pass these to a step such as paintText or
 * paintDib. Selected objects, mapping, clip and current point sit together in state_, which saveDc
 * copies and restoreDc puts back. The clip is held in device units and met with paintBounds_ when
 * read; setPaintBounds, restoreDc and the clip setters call clipChanged after a change.
 */
#include "platform/win/DcBase.h"

#include "platform/win/Dib.h"
#include "platform/win/Palette.h"
#include "platform/win/TabRule.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

namespace platform::win {
namespace {

// a * b / c, rounded to the nearest integer with halves away from zero.
int mulDiv(long long a, long long b, long long c)
{
    if (c == 0)
        return 0;
    const long long product = a * b;
    const bool negative = (product < 0) != (c < 0);
    // Doubling both sides lets half the divisor be added in whole numbers: 7 * 1 / 2 gives (14 +
    // 2) / 4 = 4, and 4 * 1 / 3 gives (8 + 3) / 6 = 1. The sign goes back on afterwards, so -7 / 2
    // gives -4, where plain division would give -3.
    const long long magnitude = (std::llabs(product) * 2 + std::llabs(c)) / (std::llabs(c) * 2);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// The span from start over extent, either way, as a begin and an end; none when it leaves the
// range of int.
std::optional<std::pair<int, int>> spanOf(long long start, long long extent)
{
    // Added as long long, because the sum of two ints could overflow before the range check sees
    // it. A negative extent runs backwards: start 10 with extent -4 gives 6 and 10.
    const long long end = start + extent;
    const long long low = std::min(start, end);
    const long long high = std::max(start, end);
    if (low < INT_MIN || high > INT_MAX)
        return std::nullopt;
    return std::pair { static_cast<int>(low), static_cast<int>(high) };
}

// Whether a source part of that many columns and rows can be converted for drawing.
bool withinBudget(const std::pair<int, int>& across, const std::pair<int, int>& down)
{
    // The spans come ordered from spanOf, so the differences are lengths; a side of exactly
    // kDibMaxSide still passes.
    return across.second - across.first <= kDibMaxSide && down.second - down.first <= kDibMaxSide;
}

// The text with its mnemonic prefixes taken out: "&x" shows x, "&&" shows "&".
std::string withoutPrefixes(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    // Prefixes are taken in pairs from the left, so "&&&x" shows "&x".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            shown += text[i];
            continue;
        }
        // The character after the prefix shows, "&" included; a prefix at the end shows nothing.
        if (++i < text.size())
            shown += text[i];
    }
    return shown;
}

// The paragraphs of text: split at "\r\n", "\n" and "\r".
std::vector<std::string_view> paragraphsOf(std::string_view text)
{
    // These are views into text, whose characters must outlive them.
    std::vector<std::string_view> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        paragraphs.push_back(text.substr(start, i - start));
        // Without this skip "a\r\nb" would give an empty paragraph between a and b.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Runs for empty text and after a final break too, so there is at least one paragraph: "a\n"
    // gives "a" and an empty one.
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}

} // namespace

DcBase::DcBase(const Device& device, const base::Rect& paintBounds)
    : device_(device)
    , paintBounds_(paintBounds)
{
    // Measuring dereferences the font without a check, so one is set before any call can come in.
    state_.font = systemFont();
}

void DcBase::setPaintBounds(const base::Rect& bounds)
{
    paintBounds_ = bounds;
    clipChanged();
}

FontPtr DcBase::selectFont(FontPtr font)
{
    // Refusing null keeps state_.font usable for layoutText, widthOf and fontMetrics. After the
    // swap below, font holds the previous one.
    if (!font)
        return nullptr;
    std::swap(state_.font, font);
    return font;
}

Pen DcBase::selectPen(const Pen& pen)
{
    return std::exchange(state_.pen, pen);
}

Brush DcBase::selectBrush(const Brush& brush)
{
    return std::exchange(state_.brush, brush);
}

COLORREF DcBase::setTextColor(COLORREF color)
{
    return std::exchange(state_.textColor, color);
}

COLORREF DcBase::setBkColor(COLORREF color)
{
    return std::exchange(state_.bkColor, color);
}

BkMode DcBase::setBkMode(BkMode mode)
{
    return std::exchange(state_.bkMode, mode);
}

unsigned DcBase::setTextAlign(unsigned align)
{
    return std::exchange(state_.textAlign, align);
}

int DcBase::saveDc()
{
    saved_.push_back(state_);
    // The level is the depth after the push, so level n lives in element n - 1.
    return static_cast<int>(saved_.size());
}

bool DcBase::restoreDc(int level)
{
    const int depth = static_cast<int>(saved_.size());
    // With three levels saved, -1 becomes 3 and -2 becomes 2; -4 becomes 0 and is refused below.
    if (level < 0)
        level = depth + 1 + level;
    if (level < 1 || level > depth)
        return false;
    // Copied out before the resize, which destroys this element along with those above it.
    state_ = saved_[static_cast<std::size_t>(level - 1)];
    saved_.resize(static_cast<std::size_t>(level - 1));
    clipChanged();
    return true;
}

// Places the characters one after another from x and records where each starts. With a tabOrigin,
// a tab yields no glyph and only moves the pen to the next stop; without one it is a character
// with a width like the others. The run's width is the whole distance the pen moved, tabs
// included.
DcBase::TextRun DcBase::layoutText(int x, int y, std::string_view text, const int* tabOrigin)
{
    TextRun run;
    run.x = x;
    run.y = y;
    run.glyphs.reserve(text.size());
    const Font& font = *state_.font;
    const int step = tabOrigin ? tabStepOf(fontMetrics(font).tmAveCharWidth) : 0;
    int pen = x;
    for (const char c : text) {
        // Made unsigned first, as a plain char may be negative for bytes from 128 up.
        const auto byte = static_cast<unsigned char>(c);
        if (tabOrigin && byte == '\t') {
            pen = nextTabStop(pen, *tabOrigin, step);
            continue;
        }
        run.glyphs.push_back({ byte, pen });
        pen += charWidth(font, byte);
    }
    run.width = pen - x;
    return run;
}

int DcBase::widthOf(std::string_view text)
{
    int width = 0;
    for (const char c : text)
        width += charWidth(*state_.font, static_cast<unsigned char>(c));
    return width;
}

bool DcBase::textOut(int x, int y, std::string_view text)
{
    return outputText(x, y, nullptr, text);
}

bool DcBase::extTextOut(
    int x, int y, unsigned options, const base::Rect* clip, std::string_view text)
{
    // A clip passed without ETO_CLIPPED is ignored, and so are other option bits.
    return outputText(x, y, (options & ETO_CLIPPED) ? clip : nullptr, text);
}

bool DcBase::outputText(int x, int y, const base::Rect* clip, std::string_view text)
{
    if (!device_.draws)
        return false;
    TextRun run = layoutText(x, y, text, nullptr);
    // The whole masked value is compared, so an alignment that shares only some bits of TA_CENTER
    // does not centre.
    if ((state_.textAlign & TA_CENTER) == TA_CENTER) {
        // The glyphs already carry absolute positions, so they must move by the same amount as the
        // run. A width of 25 shifts by 12.
        const int shift = run.width / 2;
        run.x -= shift;
        for (Glyph& glyph : run.glyphs)
            glyph.x -= shift;
    }
    run.clip = clip;
    paintText(run);
    return true;
}

Size DcBase::tabbedTextOut(int x, int y, std::string_view text, int tabOrigin)
{
    if (!device_.draws)
        return {};
    // The text alignment is not applied on this path: x is the left edge even with TA_CENTER set.
    const TextRun run = layoutText(x, y, text, &tabOrigin);
    paintText(run);
    return { run.width, fontMetrics(*state_.font).tmHeight };
}

Size DcBase::tabbedTextExtent(std::string_view text)
{
    // Text and tab origin both start at 0, so the stops count from the start of the text.
    const int origin = 0;
    return { layoutText(0, 0, text, &origin).width, fontMetrics(*state_.font).tmHeight };
}

Size DcBase::textExtent(std::string_view text)
{
    return { widthOf(text), fontMetrics(*state_.font).tmHeight };
}

TextMetric DcBase::textMetrics()
{
    return fontMetrics(*state_.font);
}

// Whole words while they fit; a word wider than the line gets a line of its own. The blanks where
// a line breaks are dropped.
void DcBase::breakIntoLines(
    std::string_view paragraph, int width, std::vector<std::string_view>& lines)
{
    std::size_t start = 0;
    // The body runs at least once, so an empty paragraph still takes up one line.
    do {
        std::size_t end = start;
        for (std::size_t next = start; next < paragraph.size();) {
            // A step takes the blanks before a word together with the word, so the width tested
            // includes the gap.
            std::size_t wordEnd = next;
            while (wordEnd < paragraph.size() && paragraph[wordEnd] == ' ')
                ++wordEnd;
            while (wordEnd < paragraph.size() && paragraph[wordEnd] != ' ')
                ++wordEnd;
            const bool fits = widthOf(paragraph.substr(start, wordEnd - start)) <= width;
            // With characters 10 wide and a width of 50, "aa bb cc" measures 20, then 50, then 80:
            // the third word is refused and the line is "aa bb". When end is still at start, the
            // word is the first on its line and is taken although too wide; otherwise the loop
            // would never advance.
            if (!fits && end > start)
                break;
            end = next = wordEnd;
            if (!fits)
                break;
        }
        lines.push_back(paragraph.substr(start, end - start));
        start = end;
        while (start < paragraph.size() && paragraph[start] == ' ')
            ++start;
    } while (start < paragraph.size());
}

int DcBase::drawText(std::string_view text, const base::Rect& rect, unsigned format)
{
    if (!device_.draws)
        return 0;
    // The lines below are views into this string, so it must live until the last one is painted.
    const std::string shown = (format & DT_NOPREFIX) ? std::string(text) : withoutPrefixes(text);
    const bool singleLine = format & DT_SINGLELINE;
    const int lineHeight = fontMetrics(*state_.font).tmHeight;

    std::vector<std::string_view> lines;
    for (const std::string_view paragraph :
        singleLine ? std::vector<std::string_view> { shown } : paragraphsOf(shown)) {
        // Only DT_WORDBREAK without DT_SINGLELINE wraps; a single line also keeps its line break
        // characters as ordinary text.
        if (singleLine || !(format & DT_WORDBREAK)) {
            lines.push_back(paragraph);
            continue;
        }
        breakIntoLines(paragraph, rect.width(), lines);
    }

    const bool centred = singleLine && (format & DT_VCENTER);
    // The offset turns negative when the line is taller than the rectangle, and the text then
    // starts above its top.
    int y = rect.top + (centred ? (rect.height() - lineHeight) / 2 : 0);
    for (const std::string_view line : lines) {
        int x = rect.left;
        // widthOf adds up the same character widths as layoutText does without tab stops, so the
        // centring agrees with the run that is drawn.
        if (format & DT_CENTER)
            x += (rect.width() - widthOf(line)) / 2;
        TextRun run = layoutText(x, y, line, nullptr);
        if (!(format & DT_NOCLIP))
            run.clip = &rect;
        paintText(run);
        y += lineHeight;
    }
    // y is already past the line here: in a rectangle 20 high, a centred line of height 10 starts
    // at 5 and the result is 15.
    return centred ? y - rect.top : static_cast<int>(lines.size()) * lineHeight;
}

Point DcBase::moveTo(int x, int y)
{
    return std::exchange(state_.current, Point { x, y });
}

bool DcBase::lineTo(int x, int y)
{
    // The current point moves before the draws check, so it follows along even on a context that
    // only measures and returns false.
    const Point from = std::exchange(state_.current, Point { x, y });
    if (!device_.draws)
        return false;
    paintLine(from, { x, y });
    return true;
}

bool DcBase::fillRect(const base::Rect& rect, const Brush& brush)
{
    if (!device_.draws)
        return false;
    paintRect(rect, brush);
    return true;
}

bool DcBase::frameRect(const base::Rect& rect, const Brush& brush)
{
    if (!device_.draws)
        return false;
    if (rect.isEmpty())
        return true;
    paintRect({ rect.left, rect.top, rect.right, rect.top + 1 }, brush);
    paintRect({ rect.left, rect.bottom - 1, rect.right, rect.bottom }, brush);
    // The side strips leave out the rows already filled above and below, so corners are not
    // painted twice: for a frame 5 high from 0, they cover rows 1 to 3.
    paintRect({ rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1 }, brush);
    paintRect({ rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1 }, brush);
    return true;
}

bool DcBase::patBlt(const base::Rect& rect, PatternOp op)
{
    if (!device_.draws)
        return false;
    paintPattern(rect, op);
    return true;
}

bool DcBase::ellipse(const base::Rect& rect)
{
    if (!device_.draws)
        return false;
    paintEllipse(rect);
    return true;
}

bool DcBase::roundRect(const base::Rect& rect, int ellipseWidth, int ellipseHeight)
{
    if (!device_.draws)
        return false;
    paintRoundRect(rect, ellipseWidth, ellipseHeight);
    return true;
}

bool DcBase::polygon(std::span<const Point> points)
{
    // A single point has no edge to draw.
    if (!device_.draws || points.size() < 2)
        return false;
    paintPolygon(points);
    return true;
}

base::Rect DcBase::deviceClip() const
{
    // An absent clip means no limit but the paint bounds.
    return state_.clip ? state_.clip->intersected(paintBounds_) : paintBounds_;
}

RegionKind DcBase::clipKind() const
{
    return deviceClip().isEmpty() ? RegionKind::Null : RegionKind::Simple;
}

base::Rect DcBase::clipBox()
{
    const base::Rect clip = deviceClip();
    // An empty clip becomes a zero rectangle, not the mapped position of an area without pixels.
    return clip.isEmpty() ? base::Rect {} : toLogical(clip);
}

RegionKind DcBase::intersectClipRect(const base::Rect& rect)
{
    // The stored result includes the paint bounds of this moment, so wider bounds set later do not
    // widen it again; selectClipRect or restoreDc can.
    state_.clip = toDevice(rect).intersected(deviceClip());
    clipChanged();
    return clipKind();
}

RegionKind DcBase::selectClipRect(const base::Rect* deviceRect)
{
    state_.clip.reset();
    // Stored as given, since deviceClip applies the paint bounds on each read.
    if (deviceRect)
        state_.clip = *deviceRect;
    clipChanged();
    return clipKind();
}

MapMode DcBase::setMapMode(MapMode mode)
{
    // The extents stay in state_ while another mode hides them, and count again once
    // MM_ANISOTROPIC returns.
    return std::exchange(state_.mapMode, mode);
}

MapMode DcBase::mapMode()
{
    return state_.mapMode;
}

Size DcBase::setWindowExt(Size extent)
{
    const Size before = windowExt();
    // Both extents serve as divisors, one in toDevice and the other in toLogical, so neither part
    // may become zero. The mode must be set first, or the new extent is dropped.
    if (state_.mapMode == MapMode::Anisotropic && extent.cx != 0 && extent.cy != 0)
        state_.windowExt = extent;
    return before;
}

Size DcBase::windowExt()
{
    return state_.mapMode == MapMode::Anisotropic ? state_.windowExt : Size { 1, 1 };
}

Size DcBase::setViewportExt(Size extent)
{
    const Size before = viewportExt();
    if (state_.mapMode == MapMode::Anisotropic && extent.cx != 0 && extent.cy != 0)
        state_.viewportExt = extent;
    return before;
}

Size DcBase::viewportExt()
{
    return state_.mapMode == MapMode::Anisotropic ? state_.viewportExt : Size { 1, 1 };
}

Point DcBase::toDevice(Point point) const
{
    if (state_.mapMode != MapMode::Anisotropic)
        return point;
    // With a viewport extent of 3 and a window extent of 2, logical 5 gives 7.5 and rounds to 8.
    // Going back, 8 * 2 / 3 rounds to 5, but because of rounding not every value survives a round
    // trip.
    return { mulDiv(point.x, state_.viewportExt.cx, state_.windowExt.cx),
        mulDiv(point.y, state_.viewportExt.cy, state_.windowExt.cy) };
}

Point DcBase::toLogical(Point point) const
{
    if (state_.mapMode != MapMode::Anisotropic)
        return point;
    return { mulDiv(point.x, state_.windowExt.cx, state_.viewportExt.cx),
        mulDiv(point.y, state_.windowExt.cy, state_.viewportExt.cy) };
}

base::Rect DcBase::toDevice(const base::Rect& rect) const
{
    // Corners are mapped one by one, so rectangles that share a logical edge share the device edge
    // too; rounding the sizes instead could leave gaps.
    return rectSpanning(
        toDevice(Point { rect.left, rect.top }), toDevice(Point { rect.right, rect.bottom }));
}

base::Rect DcBase::toLogical(const base::Rect& rect) const
{
    return rectSpanning(
        toLogical(Point { rect.left, rect.top }), toLogical(Point { rect.right, rect.bottom }));
}

Point DcBase::lpToDp(Point point)
{
    return toDevice(point);
}

Point DcBase::dpToLp(Point point)
{
    return toLogical(point);
}

Size DcBase::lengthToDevice(Size logical) const
{
    const Point device = toDevice(Point { logical.cx, logical.cy });
    // A negative extent flips the sign of a coordinate, while a length must not be negative.
    return { std::abs(device.x), std::abs(device.y) };
}

double DcBase::scaleX() const
{
    if (state_.mapMode != MapMode::Anisotropic)
        return 1.0;
    // Unrounded, and with its sign: extents of opposite signs give a negative scale, unlike
    // lengthToDevice.
    return static_cast<double>(state_.viewportExt.cx) / state_.windowExt.cx;
}

double DcBase::scaleY() const
{
    if (state_.mapMode != MapMode::Anisotropic)
        return 1.0;
    return static_cast<double>(state_.viewportExt.cy) / state_.windowExt.cy;
}

std::optional<DcBase::ImageTarget> DcBase::imageTarget(
    int x, int y, int width, int height, int srcWidth, int srcHeight) const
{
    const std::optional<std::pair<int, int>> across = spanOf(x, width);
    const std::optional<std::pair<int, int>> down = spanOf(y, height);
    // Checked before the sums below, which are computed in int and must not overflow.
    if (!across || !down)
        return std::nullopt;
    const Point from = toDevice(Point { x, y });
    const Point to = toDevice(Point { x + width, y + height });
    ImageTarget target;
    target.device = rectSpanning(from, to);
    // Mirrored only if one side runs backwards and the other does not. A width of -100 with a
    // source width of -50 cancels out, provided the mapping itself does not flip the axis.
    target.mirrorX = (to.x < from.x) != (srcWidth < 0);
    target.mirrorY = (to.y < from.y) != (srcHeight < 0);
    return target;
}

int DcBase::stretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
    int srcHeight, const Dib& dib, const Dib* mask, StretchCache* cache)
{
    if (!device_.draws || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0)
        return 0;
    // The mask is matched to the picture pixel by pixel, so it must have one bit per pixel and the
    // same size.
    if (mask
        && (mask->bitCount() != 1 || mask->width() != dib.width()
            || mask->height() != dib.height()))
        return 0;
    const std::optional<ImageTarget> target = imageTarget(x, y, width, height, srcWidth, srcHeight);
    const std::optional<std::pair<int, int>> across = spanOf(xSrc, srcWidth);
    // Rows counted from the bottom, turned into lines counted from the top.
    const std::optional<std::pair<int, int>> rows = spanOf(ySrc, srcHeight);
    if (!target || !across || !rows)
        return 0;
    const long long top = static_cast<long long>(dib.height()) - rows->second;
    const std::optional<std::pair<int, int>> down = spanOf(top, rows->second - rows->first);
    if (!down || !withinBudget(*across, *down))
        return 0;
    // Scaling down can round the target to no pixels at all; nothing is painted then, yet the call
    // still counts as a success.
    if (!target->device.isEmpty())
        paintDib(*target, dib, { across->first, down->first, across->second, down->second }, mask,
            cache);
    return rows->second - rows->first;
}

bool DcBase::stretchBitmap(int x, int y, int width, int height, const QImage& bitmap, int xSrc,
    int ySrc, int srcWidth, int srcHeight)
{
    if (!device_.draws || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0)
        return false;
    const std::optional<ImageTarget> target = imageTarget(x, y, width, height, srcWidth, srcHeight);
    const std::optional<std::pair<int, int>> across = spanOf(xSrc, srcWidth);
    // Unlike DIB rows, these already count from the top, so they need no turning over.
    const std::optional<std::pair<int, int>> down = spanOf(ySrc, srcHeight);
    if (!target || !across || !down || !withinBudget(*across, *down))
        return false;
    if (!target->device.isEmpty())
        paintBitmap(*target, bitmap, { across->first, down->first, across->second, down->second });
    return true;
}

PalettePtr DcBase::selectPalette(PalettePtr palette, bool)
{
    return std::exchange(state_.palette, std::move(palette));
}

unsigned DcBase::realizePalette()
{
    return 0;
}

bool DcBase::updateColors()
{
    return true;
}

COLORREF DcBase::nearestColor(COLORREF color)
{
    return color;
}

int DcBase::deviceCaps(DeviceCap cap)
{
    switch (cap) {
    case DeviceCap::HorzRes:
        return device_.width;
    case DeviceCap::VertRes:
        return device_.height;
    case DeviceCap::NumColors:
        return device_.numColors;
    case DeviceCap::RasterCaps:
        return device_.rasterCaps;
    case DeviceCap::LogPixelsX:
        return device_.logPixelsX;
    case DeviceCap::LogPixelsY:
        return device_.logPixelsY;
    }
    // Reached only by a value that matches none of the cases.
    return 0;
}

bool DcBase::isPrinting()
{
    return device_.printing;
}

} // namespace platform::win
