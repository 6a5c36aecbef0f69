#pragma once

#include "platform/win/DcBase.h"

#include <memory>
#include <optional>

class QPainter;
class QPaintDevice;
class QWidget;

namespace platform::win {

// A device context over Qt. With a painter it draws (on a window in its paint event, on an image,
// on a printer page) and the painter must outlive it; the painter's coordinates when the context is
// made are the device units, and the context owns the painter's clip, pen and brush from then on.
// The measuring contexts of a window or of the screen give fonts, metrics, extents and
// capabilities and draw nothing.
//
// Shapes are rasterised here, in device pixels, so that they cover the pixels the platform's would:
// lines leave out their end pixel, inside-frame outlines stay inside their rectangle. Text is
// placed glyph by glyph at the widths the font measures.
class QtDc final : public DcBase {
public:
    // Draws on the painter's whole device.
    explicit QtDc(QPainter& painter);
    // Draws in a paint event: paintBounds is the bounding rectangle of the region to paint (the
    // painter clips to the region itself).
    QtDc(QPainter& painter, const base::Rect& paintBounds);

    static std::unique_ptr<QtDc> forWindow(const QWidget& window);
    static std::unique_ptr<QtDc> forScreen();
    // A context that measures for a device (a printer before its pages) and draws nothing.
    static std::unique_ptr<QtDc> forDevice(const QPaintDevice& device);

    // Null for a measuring context.
    QPainter* painter() const { return painter_; }

    // The image the painter draws on, when it draws on one: a memory context's bitmap.
    const QImage* selectedBitmap() override;

protected:
    TextMetric fontMetrics(const Font& font) override;
    int charWidth(const Font& font, unsigned char byte) override;
    void paintText(const TextRun& run) override;
    void paintLine(Point from, Point to) override;
    void paintRect(const base::Rect& rect, const Brush& brush) override;
    void paintPattern(const base::Rect& rect, PatternOp op) override;
    void paintEllipse(const base::Rect& rect) override;
    void paintRoundRect(const base::Rect& rect, int ellipseWidth, int ellipseHeight) override;
    void paintPolygon(std::span<const Point> points) override;
    void paintDib(const ImageTarget& target, const Dib& dib, const base::Rect& part,
        const Dib* mask) override;
    void paintBitmap(
        const ImageTarget& target, const QImage& bitmap, const base::Rect& part) override;
    void clipChanged() override;

private:
    QtDc(QPainter* painter, const Device& device, const base::Rect& paintBounds);
    static Device deviceOf(const QPaintDevice& device);

    void paintFigure(const base::Rect& rect, const Size* corner);
    void paintImage(const ImageTarget& target, const QImage& image);
    // Where a picture stretched over the target shows on a raster device, which this context then
    // works out pixel by pixel; none for other engines (printers), which scale pictures
    // themselves.
    std::optional<base::Rect> rasterArea(const ImageTarget& target) const;
    // The image the painter draws on when pixels can be written onto it as drawing them would;
    // null otherwise.
    QImage* canvas() const;
    void plotLine(Point from, Point to);
    int penWidthAcross(bool horizontal) const;

    QPainter* painter_;
};

} // namespace platform::win
