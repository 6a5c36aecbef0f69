/*
 * Presents a QLabel as a text control that wraps and starts at the top left. Caption and back
 * style are read back from the widget, while the alignment number is also kept in a field.
 */
#include "platform/forms/Label.h"

#include "platform/forms/Constants.h"

#include <QLabel>

namespace platform::forms {

static QLabel* textLabelOf(const Control& control)
{
    return static_cast<QLabel*>(control.widget());
}

Label::Label(Form& form, const QString& name, Control* container)
    : Control(form, name, new QLabel, container, false)
{
    textLabelOf(*this)->setWordWrap(true);
    textLabelOf(*this)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this QLabel guesses the format, and a caption containing tags could be rendered as
    // rich text.
    textLabelOf(*this)->setTextFormat(Qt::PlainText);
}

QString Label::Caption() const
{
    return textLabelOf(*this)->text();
}

void Label::setCaption(const QString& caption)
{
    textLabelOf(*this)->setText(caption);
}

void Label::setAlignment(int alignment)
{
    alignment_ = alignment;
    Qt::Alignment horizontal = Qt::AlignLeft;
    // Any other value aligns left, though alignment_ still holds the number given.
    if (alignment == vbRightJustify)
        horizontal = Qt::AlignRight;
    else if (alignment == vbCenter)
        horizontal = Qt::AlignHCenter;
    textLabelOf(*this)->setAlignment(horizontal | Qt::AlignTop);
}

int Label::BackStyle() const
{
    return widget()->autoFillBackground() ? 1 : 0;
}

void Label::setBackStyle(int style)
{
    // Every nonzero style reads back as 1.
    widget()->setAutoFillBackground(style != 0);
}

} // namespace platform::forms
