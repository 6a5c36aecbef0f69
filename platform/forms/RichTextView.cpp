/*
 * Turns the program's rich-text properties and methods into calls on the RichTextEdit it creates
 * as its widget, converting between twips and pixels and raising numbered errors for bad
 * arguments. The text, selection and styles live in that widget; the view itself holds the margins
 * and the print surface. Counting and printing pages both build a fresh page layout from the
 * current document, margins and printer, so their page numbers agree while these stay the same.
 */
#include "platform/forms/RichTextView.h"

#include "platform/base/Cp1252.h"
#include "platform/base/Error.h"
#include "platform/forms/Constants.h"
#include "platform/forms/OleColor.h"
#include "platform/forms/PrintedPages.h"
#include "platform/forms/Printer.h"
#include "platform/forms/PrinterSurface.h"
#include "platform/forms/RichTextEdit.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPaintDevice>

#include <cmath>

namespace platform::forms {

namespace {

RichTextEdit* editOf(const Control& control)
{
    // The cast holds because the constructor hands Control a RichTextEdit. The result is not
    // const, so const readers such as LineCount can still settle the layout.
    return static_cast<RichTextEdit*>(control.widget());
}

// The flag of SelStyleFlag, kept as a property of the characters' format.
constexpr int StyleFlagProperty = QTextFormat::UserProperty + 2;

int toTwips(qreal pixels)
{
    return static_cast<int>(std::lround(pixels * TwipsPerPixel));
}

// The printable area of the device less the margins, in device pixels.
QRectF pageBody(const QPaintDevice& device, const RichTextView::Margins& margins)
{
    // A twip is 1/1440 inch, so a margin of 1440 at 600 dots per inch is 600 pixels. The two axes
    // are scaled apart since their resolutions may differ.
    constexpr double TwipsPerInch = 1440;
    const double x = device.logicalDpiX() / TwipsPerInch;
    const double y = device.logicalDpiY() / TwipsPerInch;
    const QRectF body(QPointF(margins.left * x, margins.top * y),
        QPointF(device.width() - margins.right * x, device.height() - margins.bottom * y));
    if (body.width() < 1 || body.height() < 1)
        throw base::Error(380, "Invalid property value");
    return body;
}

} // namespace

RichTextView::RichTextView(Form& form, const QString& name, Control* container)
    : Control(form, name, new RichTextEdit, container, true)
{
    editOf(*this)->onMouse = [this](QMouseEvent& event) { raiseMouseEvent(event); };
}

QString RichTextView::Text() const
{
    return editOf(*this)->plainText();
}

void RichTextView::setText(const QString& text)
{
    editOf(*this)->replaceWithText(text);
}

void RichTextView::LoadHtml(const QString& html)
{
    editOf(*this)->replaceWithHtml(html);
}

void RichTextView::LoadHtmlBytes(std::string_view cp1252)
{
    LoadHtml(base::cp1252ToQString(cp1252));
}

int RichTextView::SelStart() const
{
    return editOf(*this)->selectionStart();
}

void RichTextView::setSelStart(int start)
{
    if (start < 0)
        throw base::Error(380, "Invalid property value");
    // This drops any selected length, so SelStart has to be written before SelLength.
    editOf(*this)->select(start, 0);
}

void RichTextView::setSelLength(int length)
{
    if (length < 0)
        throw base::Error(380, "Invalid property value");
    // With no selection placed yet, the start is 0 and this places it, even for length 0; style
    // setters then stop acting on the whole content.
    editOf(*this)->select(SelStart(), length);
}

QString RichTextView::SelText() const
{
    return editOf(*this)->selectedText();
}

void RichTextView::setSelText(const QString& text)
{
    editOf(*this)->replaceSelection(text);
}

void RichTextView::setSelBold(bool on)
{
    // The format holds the weight alone, so merging it leaves the characters' other properties as
    // they are.
    QTextCharFormat style;
    style.setFontWeight(on ? QFont::Bold : QFont::Normal);
    editOf(*this)->applyStyle(style);
}

bool RichTextView::SelBold() const
{
    return editOf(*this)->selectionHas(
        [](const QTextCharFormat& format) { return format.fontWeight() >= QFont::Bold; });
}

bool RichTextView::SelUnderline() const
{
    return editOf(*this)->selectionHas(
        [](const QTextCharFormat& format) { return format.fontUnderline(); });
}

bool RichTextView::SelStyleFlag() const
{
    return editOf(*this)->selectionHas(
        [](const QTextCharFormat& format) { return format.boolProperty(StyleFlagProperty); });
}

void RichTextView::setSelUnderline(bool on)
{
    QTextCharFormat style;
    style.setFontUnderline(on);
    editOf(*this)->applyStyle(style);
}

void RichTextView::setSelStyleFlag(bool on)
{
    QTextCharFormat style;
    style.setProperty(StyleFlagProperty, on);
    editOf(*this)->applyStyle(style);
}

void RichTextView::setSelColor(long color)
{
    QTextCharFormat style;
    style.setForeground(QBrush(toQColor(color)));
    editOf(*this)->applyStyle(style);
}

int RichTextView::CharFromPoint(int x, int y) const
{
    // The double keeps fractions: a point just left of the view stays below 0 and gives -1, where
    // whole-number division would make it 0.
    const double perPixel = TwipsPerPixel;
    return editOf(*this)->characterAt(QPointF(x / perPixel, y / perPixel));
}

int RichTextView::LineCount() const
{
    return editOf(*this)->lineCount();
}

int RichTextView::LineTop(int line) const
{
    // lineTop would take a negative line as the first one, so it is ruled out here; -1 also comes
    // back for a line past the last.
    const qreal top = line < 0 ? -1 : editOf(*this)->lineTop(line);
    if (top < 0)
        throw base::Error(5, "Invalid procedure call or argument");
    return toTwips(top);
}

int RichTextView::ScrollTop() const
{
    return toTwips(editOf(*this)->scrollPosition());
}

void RichTextView::setScrollTop(int twips)
{
    editOf(*this)->setScrollPosition(static_cast<int>(std::lround(twips / double(TwipsPerPixel))));
}

void RichTextView::Refresh()
{
    editOf(*this)->viewport()->repaint();
}

void RichTextView::setPageMargins(const Margins& margins)
{
    if (margins.left < 0 || margins.top < 0 || margins.right < 0 || margins.bottom < 0)
        throw base::Error(380, "Invalid property value");
    margins_ = margins;
}

int RichTextView::PageCount() const
{
    QPaintDevice& printer = Printer.Surface().device();
    return PrintedPages(*editOf(*this)->document(), printer, pageBody(printer, margins_)).count();
}

void RichTextView::PrintPage(int page)
{
    if (!surface_)
        throw base::Error(5, "Invalid procedure call or argument");
    QPaintDevice& printer = surface_->device();
    const PrintedPages pages(*editOf(*this)->document(), printer, pageBody(printer, margins_));
    // The number is checked before painter() is called, as that starts the page: a wrong number
    // leaves no page begun.
    if (page < 1 || page > pages.count())
        throw base::Error(5, "Invalid procedure call or argument");
    pages.draw(surface_->painter(), page);
}

bool RichTextView::UserSelection() const
{
    return editOf(*this)->textInteractionFlags() != Qt::NoTextInteraction;
}

void RichTextView::setUserSelection(bool on)
{
    // Neither choice includes Qt::TextEditable, so the view stays read-only.
    editOf(*this)->setTextInteractionFlags(on ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

} // namespace platform::forms
