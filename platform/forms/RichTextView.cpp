#include "platform/forms/RichTextView.h"

#include "platform/base/Cp1252.h"
#include "platform/base/Error.h"
#include "platform/forms/Constants.h"
#include "platform/forms/OleColor.h"
#include "platform/forms/RichTextEdit.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <cmath>

namespace platform::forms {

namespace {

RichTextEdit* editOf(const Control& control)
{
    return static_cast<RichTextEdit*>(control.widget());
}

// The flag of SelStyleFlag, kept as a property of the characters' format.
constexpr int StyleFlagProperty = QTextFormat::UserProperty + 2;

int toTwips(qreal pixels)
{
    return static_cast<int>(std::lround(pixels * TwipsPerPixel));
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
    editOf(*this)->select(start, 0);
}

void RichTextView::setSelLength(int length)
{
    if (length < 0)
        throw base::Error(380, "Invalid property value");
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
    const double perPixel = TwipsPerPixel;
    return editOf(*this)->characterAt(QPointF(x / perPixel, y / perPixel));
}

int RichTextView::LineCount() const
{
    return editOf(*this)->lineCount();
}

int RichTextView::LineTop(int line) const
{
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

bool RichTextView::UserSelection() const
{
    return editOf(*this)->textInteractionFlags() != Qt::NoTextInteraction;
}

void RichTextView::setUserSelection(bool on)
{
    editOf(*this)->setTextInteractionFlags(on ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

} // namespace platform::forms
