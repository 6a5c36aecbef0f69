/*
 * Wraps a QLineEdit as a control; text and lock state live in the edit itself, while the length
 * limit is also kept here.
 */
#include "platform/forms/TextBox.h"

#include <QLineEdit>

namespace platform::forms {

static QLineEdit* editOf(const Control& control)
{
    return static_cast<QLineEdit*>(control.widget());
}

TextBox::TextBox(Form& form, const QString& name, Control* container)
    : Control(form, name, new QLineEdit, container, true)
{
    QObject::connect(
        editOf(*this), &QLineEdit::textChanged, editOf(*this), [this] { raise(Change); });
}

QString TextBox::Text() const
{
    return editOf(*this)->text();
}

void TextBox::setText(const QString& text)
{
    editOf(*this)->setText(text);
}

void TextBox::setMaxLength(int length)
{
    // Zero and negative lengths are kept as 0 for no limit; the edit then gets 32767, QLineEdit's
    // own default.
    maxLength_ = length > 0 ? length : 0;
    editOf(*this)->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

bool TextBox::Locked() const
{
    return editOf(*this)->isReadOnly();
}

void TextBox::setLocked(bool locked)
{
    editOf(*this)->setReadOnly(locked);
}

} // namespace platform::forms
