#include "platform/forms/PrintedPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPalette>
#include <QTextDocument>

namespace platform::forms {

PrintedPages::PrintedPages(const QTextDocument& document, QPaintDevice& device, const QRectF& body)
    : copy_(document.clone())
    , body_(body)
{
    copy_->documentLayout()->setPaintDevice(&device);
    copy_->setDocumentMargin(0);
    copy_->setPageSize(body.size());
}

PrintedPages::~PrintedPages() = default;

int PrintedPages::count() const
{
    return copy_->pageCount();
}

void PrintedPages::draw(QPainter& painter, int page) const
{
    const QRectF slice(0, (page - 1) * body_.height(), body_.width(), body_.height());
    painter.save();
    painter.translate(body_.left(), body_.top() - slice.top());
    painter.setClipRect(slice);
    QAbstractTextDocumentLayout::PaintContext context;
    // Qt draws a line whose top is the clip's bottom edge, and the line moved to the top of the
    // next page sits there: drawn clipped away, its text would still be in the page's output.
    context.clip = slice.adjusted(0, 0, 0, -0.5);
    context.palette.setColor(QPalette::Text, Qt::black);
    copy_->documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace platform::forms
