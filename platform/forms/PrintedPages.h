#pragma once

#include <QRectF>

#include <memory>

class QPaintDevice;
class QPainter;
class QTextDocument;

namespace platform::forms {

// A copy of a text document laid out in pages for a paint device (a printer): at the device's
// resolution, each page the size of a body rectangle in device pixels. A line never straddles two
// pages: one that would is moved to the top of the next.
class PrintedPages {
public:
    PrintedPages(const QTextDocument& document, QPaintDevice& device, const QRectF& body);
    ~PrintedPages();

    int count() const;
    // Draws one page (1-based) into the body rectangle; colours the text does not set are black.
    void draw(QPainter& painter, int page) const;

private:
    std::unique_ptr<QTextDocument> copy_;
    QRectF body_;
};

} // namespace platform::forms
