/*
 * Draws logical coordinates through a borrowed QPainter, with the pen, brush, font, colours and
 * clip that DcBase holds. The paint methods convert to device units themselves and leave the
 * painter's own transform alone, except while glyphs are drawn. Lines along an axis, one-pixel
 * lines and figures are filled as pixels or paths, which fixes the pixels they cover. Images are
 * stretched here when the painter rasterises without a transform, and are handed whole to the
 * engine otherwise. Contexts made by forWindow, forScreen and forDevice have no painter: they are
 * marked as not drawing and serve for measuring.
 */
#include "platform/win/QtDc.h"

#include "platform/win/DibImage.h"
#include "platform/win/QtColor.h"
#include "platform/win/RealizedFont.h"
#include "platform/win/Stretch.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace platform::win {
namespace {

// Two by two pixels, white and black by turns; tiled from the device's origin.
const QImage& halftoneTile()
{
    static const QImage tile = [] {
        QImage image(2, 2, QImage::Format_RGB32);
        image.setPixel(0, 0, 0xFFFFFFFF);
        image.setPixel(1, 1, 0xFFFFFFFF);
        image.setPixel(1, 0, 0xFF000000);
        image.setPixel(0, 1, 0xFF000000);
        return image;
    }();
    return tile;
}

QBrush qtBrush(const Brush& brush)
{
    switch (brush.style) {
    case BrushStyle::Null:
        return QBrush(Qt::NoBrush);
    case BrushStyle::Halftone:
        // The tile brings its own black and white, so brush.color plays no part.
        return QBrush(halftoneTile());
    case BrushStyle::Solid:
        break;
    }
    // A colour that names none gives no brush, so callers need to test only for NoBrush.
    const std::optional<QColor> color = toQColor(brush.color);
    return color ? QBrush(*color) : QBrush(Qt::NoBrush);
}

QRectF toQRectF(const base::Rect& rect)
{
    return QRectF(rect.left, rect.top, rect.width(), rect.height());
}

} // namespace

// The painter must already be active, since its device is read here; the whole device becomes the
// paint bounds.
QtDc::QtDc(QPainter& painter)
    : QtDc(&painter, deviceOf(*painter.device()),
        { 0, 0, painter.device()->width(), painter.device()->height() })
{
}

QtDc::QtDc(QPainter& painter, const base::Rect& paintBounds)
    : QtDc(&painter, deviceOf(*painter.device()), paintBounds)
{
}

QtDc::QtDc(QPainter* painter, const Device& device, const base::Rect& paintBounds)
    : DcBase(device, paintBounds)
    , painter_(painter)
{
    if (!painter_)
        return;
    // Shapes are rasterised to whole pixels; text keeps its smoothing.
    painter_->setRenderHint(QPainter::Antialiasing, false);
    // Replaces or switches off a clip the painter came with, so that it starts in step with this
    // context.
    clipChanged();
}

std::unique_ptr<QtDc> QtDc::forWindow(const QWidget& window)
{
    // The device takes its size from the window's screen, while the paint bounds are the window's
    // own.
    Device device = deviceOf(window);
    device.draws = false;
    return std::unique_ptr<QtDc>(
        new QtDc(nullptr, device, { 0, 0, window.width(), window.height() }));
}

std::unique_ptr<QtDc> QtDc::forScreen()
{
    Device device;
    device.draws = false;
    // Without a screen, as when none is connected, the defaults of Device stay.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        device.width = screen->geometry().width();
        device.height = screen->geometry().height();
        device.logPixelsX = static_cast<int>(screen->logicalDotsPerInchX());
        device.logPixelsY = static_cast<int>(screen->logicalDotsPerInchY());
        device.numColors = screen->depth() >= 16 ? -1 : 1 << screen->depth();
    }
    return std::unique_ptr<QtDc>(new QtDc(nullptr, device, { 0, 0, device.width, device.height }));
}

std::unique_ptr<QtDc> QtDc::forDevice(const QPaintDevice& paintDevice)
{
    Device device = deviceOf(paintDevice);
    device.draws = false;
    return std::unique_ptr<QtDc>(new QtDc(nullptr, device, { 0, 0, device.width, device.height }));
}

const QImage* QtDc::selectedBitmap()
{
    // Only a painter on a QImage has a bitmap to give. The image belongs to whoever made the
    // painter's device and is valid only as long as that lives.
    if (!painter_ || painter_->device()->devType() != QInternal::Image)
        return nullptr;
    return static_cast<const QImage*>(painter_->device());
}

QtDc::Device QtDc::deviceOf(const QPaintDevice& paintDevice)
{
    Device device;
    device.width = paintDevice.width();
    device.height = paintDevice.height();
    device.logPixelsX = paintDevice.logicalDpiX();
    device.logPixelsY = paintDevice.logicalDpiY();
    const int depth = paintDevice.depth();
    // Below 16 bits the count is two to the depth, so 1 bit gives 2 and 8 bits give 256; from 16
    // bits up it is -1, which also keeps the shift small.
    device.numColors = depth >= 16 ? -1 : 1 << depth;
    const int type = paintDevice.devType();
    // A QPrinter that writes PDF has the same device type, so it counts as printing too.
    device.printing = type == QInternal::Printer;
    if (type == QInternal::Widget) {
        // A window's context reports the screen it is on, as the platform's does.
        if (const QScreen* screen = static_cast<const QWidget&>(paintDevice).screen()) {
            device.width = screen->geometry().width();
            device.height = screen->geometry().height();
        }
    }
    return device;
}

TextMetric QtDc::fontMetrics(const Font& font)
{
    return font.realized().metrics();
}

int QtDc::charWidth(const Font& font, unsigned char byte)
{
    return font.realized().width(byte);
}

void QtDc::clipChanged()
{
    if (!painter_)
        return;
    // The painter stays in device units outside paintText, so the clip is kept in them.
    if (callerClip())
        painter_->setClipRect(base::toQRect(deviceClip()));
    else
        painter_->setClipping(false);
}

// Paints from back to front: background cell, glyphs, then underline and strike-out. The font's
// metrics are logical, so rectangles are worked out in logical units and converted last. The save
// at the top pairs with a restore on both ways out.
void QtDc::paintText(const TextRun& run)
{
    const RealizedFont& font = currentFont().realized();
    const TextMetric& metrics = font.metrics();
    const LogFont& description = currentFont().description();
    QPainter& painter = *painter_;
    painter.save();
    // The run's clip narrows the one already set, and restore brings that one back.
    if (run.clip)
        painter.setClipRect(base::toQRect(toDevice(*run.clip)), Qt::IntersectClip);

    const base::Rect cell { run.x, run.y, run.x + run.width, run.y + metrics.tmHeight };
    // The background is filled even when the run has no glyphs or the text colour names none.
    if (bkMode() == BkMode::Opaque) {
        if (const std::optional<QColor> background = toQColor(bkColor()))
            painter.fillRect(base::toQRect(toDevice(cell)), *background);
    }
    const std::optional<QColor> color = toQColor(textColor());
    if (!color || run.glyphs.empty()) {
        painter.restore();
        return;
    }

    // Qt places glyphs by their baseline, so the ascent is added to the top: y 10 with an ascent
    // of 12 gives 22.
    const int baseline = run.y + metrics.tmAscent;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(static_cast<qsizetype>(run.glyphs.size()));
    positions.reserve(static_cast<qsizetype>(run.glyphs.size()));
    for (const Glyph& glyph : run.glyphs) {
        indexes.push_back(font.glyph(glyph.byte));
        // glyph.x is used without adding run.x, as the glyph run is drawn from (0, 0).
        positions.push_back(QPointF(glyph.x, baseline));
    }
    QGlyphRun glyphs;
    glyphs.setRawFont(font.rawFont());
    glyphs.setGlyphIndexes(indexes);
    glyphs.setPositions(positions);
    painter.setPen(*color);
    // Glyphs are placed in logical units and scaled with them.
    const QTransform device = painter.worldTransform();
    // In Qt's order the left factor applies first: glyphs are scaled, then moved by the painter's
    // own transform. That transform must be back before the lines below, whose rectangles toDevice
    // has already scaled.
    painter.setWorldTransform(QTransform::fromScale(scaleX(), scaleY()) * device);
    painter.drawGlyphRun(QPointF(0, 0), glyphs);
    painter.setWorldTransform(device);

    if (description.lfUnderline) {
        // Offsets count from the baseline, down for the underline and up for the strike-out.
        const int top = baseline + font.underlineOffset();
        painter.fillRect(base::toQRect(toDevice(
                             base::Rect { cell.left, top, cell.right, top + font.lineWidth() })),
            *color);
    }
    if (description.lfStrikeOut) {
        const int top = baseline - font.strikeOutOffset();
        painter.fillRect(base::toQRect(toDevice(
                             base::Rect { cell.left, top, cell.right, top + font.lineWidth() })),
            *color);
    }
    painter.restore();
}

int QtDc::penWidthAcross(bool horizontal) const
{
    const int width = currentPen().width;
    if (width <= 0)
        return 1;
    const Size device = lengthToDevice({ width, width });
    return std::max(1, horizontal ? device.cy : device.cx);
}

void QtDc::paintLine(Point from, Point to)
{
    const Pen& pen = currentPen();
    const std::optional<QColor> color = toQColor(pen.color);
    if (pen.style == PenStyle::Null || !color)
        return;
    const Point a = toDevice(from);
    const Point b = toDevice(to);
    // The end pixel is not drawn, so a line that ends where it starts has no pixels.
    if (a == b)
        return;
    // Dotted lines are one pixel wide whatever the pen's width.
    if (pen.style == PenStyle::Dot) {
        plotLine(a, b);
        return;
    }
    // Straight lines fill the pixels from the start up to, not including, the end.
    if (a.y == b.y) {
        const int width = penWidthAcross(true);
        // Going right from 4 to 10 fills 4 to 9; going left from 10 to 4 gives left 5 and right
        // 11, which fills 5 to 10. Both include the start and leave out the end.
        const int left = a.x < b.x ? a.x : b.x + 1;
        const int right = a.x < b.x ? b.x : a.x + 1;
        // The width is centred on the line, the odd pixel falling below: a width of 4 at y covers
        // y - 1 to y + 2.
        painter_->fillRect(QRect(left, a.y - (width - 1) / 2, right - left, width), *color);
        return;
    }
    if (a.x == b.x) {
        const int width = penWidthAcross(false);
        const int top = a.y < b.y ? a.y : b.y + 1;
        const int bottom = a.y < b.y ? b.y : a.y + 1;
        painter_->fillRect(QRect(a.x - (width - 1) / 2, top, width, bottom - top), *color);
        return;
    }
    // A slanted line has one width, the larger of the two. At one pixel it is plotted here, which
    // keeps the end pixel out; wider ones go to Qt, with flat caps so that they do not run past
    // their ends.
    const int width = std::max(penWidthAcross(true), penWidthAcross(false));
    if (width == 1) {
        plotLine(a, b);
        return;
    }
    painter_->setPen(QPen(*color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter_->drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
}

// One pixel wide, pixel by pixel from a up to, not including, b; a dotted pen lights three pixels
// and leaves three, which opaque mode fills with the background colour.
void QtDc::plotLine(Point a, Point b)
{
    const bool dotted = currentPen().style == PenStyle::Dot;
    const std::optional<QColor> on = toQColor(currentPen().color);
    std::optional<QColor> off;
    if (dotted && bkMode() == BkMode::Opaque)
        off = toQColor(bkColor());
    // Bresenham's method, with dy kept negative so that one error term serves both axes. From (0,
    // 0) to (3, 1), dx is 3, dy is -1 and error starts at 2; the pixels are (0, 0), (1, 0) and (2,
    // 1), and the loop stops on reaching (3, 1).
    const int dx = std::abs(b.x - a.x);
    const int dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    Point at = a;
    for (int i = 0; at != b; ++i) {
        // Steps 0 to 2 are lit and 3 to 5 are not, then the pattern repeats; it starts afresh with
        // each line.
        const bool lit = !dotted || i % 6 < 3;
        if (lit && on)
            painter_->fillRect(at.x, at.y, 1, 1, *on);
        else if (!lit && off)
            painter_->fillRect(at.x, at.y, 1, 1, *off);
        // Taken once, before either step, because both tests must see the same error; when both
        // pass the move is diagonal.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            at.y += sy;
        }
    }
}

void QtDc::paintRect(const base::Rect& rect, const Brush& brush)
{
    if (rect.isEmpty())
        return;
    const QBrush fill = qtBrush(brush);
    if (fill.style() == Qt::NoBrush)
        return;
    painter_->fillRect(base::toQRect(toDevice(rect)), fill);
}

void QtDc::paintPattern(const base::Rect& rect, PatternOp op)
{
    if (op == PatternOp::Copy) {
        paintRect(rect, currentBrush());
        return;
    }
    // Any operation but Copy combines the brush with what is there by exclusive or, so painting
    // the same rectangle twice restores it.
    const QBrush pattern = qtBrush(currentBrush());
    if (rect.isEmpty() || pattern.style() == Qt::NoBrush)
        return;
    // The composition mode must not outlast this call: later drawing would combine too, and
    // canvas() would turn the image down.
    painter_->save();
    painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter_->fillRect(base::toQRect(toDevice(rect)), pattern);
    painter_->restore();
}

void QtDc::paintEllipse(const base::Rect& rect)
{
    // No corner size is what marks an ellipse for paintFigure.
    paintFigure(rect, nullptr);
}

void QtDc::paintRoundRect(const base::Rect& rect, int ellipseWidth, int ellipseHeight)
{
    const Size corner { ellipseWidth, ellipseHeight };
    paintFigure(rect, &corner);
}

// The outline is a ring of the pen's width whose outer edge is the rectangle (inside-frame pens,
// and every pen one pixel wide) or straddles it (wider solid pens); the brush fills what the ring
// leaves. Pixels count when their centres are inside, so nothing lands outside the outer edge.
void QtDc::paintFigure(const base::Rect& rect, const Size* corner)
{
    if (rect.isEmpty())
        return;
    const Pen& pen = currentPen();
    const std::optional<QColor> penColor
        = pen.style == PenStyle::Null ? std::nullopt : toQColor(pen.color);
    // One width serves all sides, the larger of the two. Without a pen it is 0, so inner equals
    // outer and the brush fills the whole figure.
    const int width = penColor ? std::max(penWidthAcross(true), penWidthAcross(false)) : 0;
    QRectF outer = toQRectF(toDevice(rect));
    // Whole-number halves: a width of 3 moves the edge out by 1 and leaves 2 pixels of the ring
    // inside; a width of 4 puts 2 on either side.
    if (width > 1 && pen.style != PenStyle::InsideFrame)
        outer.adjust(-width / 2, -width / 2, width / 2, width / 2);
    const QRectF inner = outer.adjusted(width, width, -width, -width);
    // The caller gives the full width and height of the corner ellipse; a radius is half of that.
    const Size radii = corner ? lengthToDevice({ corner->cx / 2, corner->cy / 2 }) : Size {};
    // The inner outline's radii shrink by the ring's width, which keeps its corners parallel to
    // the outer ones; they stop at 0, a square corner.
    auto shape = [&](const QRectF& bounds, int shrink) {
        QPainterPath path;
        if (!corner)
            path.addEllipse(bounds);
        else
            path.addRoundedRect(
                bounds, std::max(0, radii.cx - shrink), std::max(0, radii.cy - shrink));
        return path;
    };
    const QBrush fill = qtBrush(currentBrush());
    // inner is not valid when the ring takes up the whole figure, and the brush then has nothing
    // to fill.
    if (fill.style() != Qt::NoBrush && inner.isValid())
        painter_->fillPath(shape(inner, width), fill);
    // The ring is the outer shape less the inner one, filled rather than stroked, so its edges
    // fall exactly on those two outlines.
    if (width > 0)
        painter_->fillPath(shape(outer, 0).subtracted(shape(inner, width)), *penColor);
}

void QtDc::paintPolygon(std::span<const Point> points)
{
    QPolygon polygon;
    for (const Point& point : points) {
        const Point device = toDevice(point);
        polygon << QPoint(device.x, device.y);
    }
    const Pen& pen = currentPen();
    const std::optional<QColor> penColor
        = pen.style == PenStyle::Null ? std::nullopt : toQColor(pen.color);
    painter_->setPen(penColor
            ? QPen(*penColor, std::max(penWidthAcross(true), penWidthAcross(false)))
            : QPen(Qt::NoPen));
    painter_->setBrush(qtBrush(currentBrush()));
    // Odd-even filling leaves areas enclosed twice empty, such as the middle of a five-pointed
    // star drawn in one stroke.
    painter_->drawPolygon(polygon, Qt::OddEvenFill);
}

// The visible part of the target in device pixels. No value means that this painter cannot take
// ready-made pixels and the image has to go through paintImage; an empty rectangle means that
// nothing would show.
std::optional<base::Rect> QtDc::rasterArea(const ImageTarget& target) const
{
    if (painter_->paintEngine()->type() != QPaintEngine::Raster
        || !painter_->worldTransform().isIdentity())
        return std::nullopt;
    const QPaintDevice& device = *painter_->device();
    return target.device.intersected(deviceClip())
        .intersected({ 0, 0, device.width(), device.height() });
}

QImage* QtDc::canvas() const
{
    // Writing into the image bypasses the painter, so it is allowed only when the painter would
    // add nothing of its own: plain composition, full opacity and no system clip. The caller's
    // clip is already part of the area from rasterArea.
    if (painter_->device()->devType() != QInternal::Image
        || painter_->compositionMode() != QPainter::CompositionMode_SourceOver
        || painter_->opacity() != 1.0 || !painter_->paintEngine()->systemClip().isEmpty())
        return nullptr;
    return static_cast<QImage*>(painter_->device());
}

void QtDc::paintDib(
    const ImageTarget& target, const Dib& dib, const base::Rect& part, const Dib* mask)
{
    // Printers and other engines take the part whole and scale it themselves.
    const std::optional<base::Rect> area = rasterArea(target);
    if (!area) {
        paintImage(target, toQImage(dib, part, mask));
        return;
    }
    // Holds the whole target even when little of it is visible, so the scale does not depend on
    // the clip.
    const StretchTarget stretch { target.device, target.mirrorX, target.mirrorY };
    if (area->isEmpty())
        return;
    // Writing straight into the image is tried first; when there is no canvas or drawStretchedDib
    // declines, the visible part is made as an image and drawn by the painter.
    if (QImage* image = canvas();
        image && drawStretchedDib(*image, dib, part, mask, stretch, *area))
        return;
    painter_->drawImage(
        QPoint(area->left, area->top), stretchedDib(dib, part, mask, stretch, *area));
}

void QtDc::paintBitmap(const ImageTarget& target, const QImage& bitmap, const base::Rect& part)
{
    // The same route as paintDib, without the direct write.
    const std::optional<base::Rect> area = rasterArea(target);
    if (!area) {
        paintImage(target, imagePart(bitmap, part));
        return;
    }
    if (area->isEmpty())
        return;
    const StretchTarget stretch { target.device, target.mirrorX, target.mirrorY };
    painter_->drawImage(
        QPoint(area->left, area->top), stretchedBitmap(bitmap, part, stretch, *area));
}

// Nearest-pixel stretching; transparent pixels leave what is there.
void QtDc::paintImage(const ImageTarget& target, const QImage& image)
{
    if (image.isNull())
        return;
    // With smoothing on, the engine could blend neighbouring pixels when it scales.
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect device = base::toQRect(target.device);
    // The target rectangle does not express mirroring, so the image is flipped before it is
    // stretched.
    if (target.mirrorX || target.mirrorY)
        painter_->drawImage(device, image.mirrored(target.mirrorX, target.mirrorY));
    else
        painter_->drawImage(device, image);
}

} // namespace platform::win
