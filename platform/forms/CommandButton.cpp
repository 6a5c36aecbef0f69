#include "platform/forms/CommandButton.h"

#include <QPainter>
#include <QPushButton>

namespace platform::forms {
namespace {

// A push button that can draw the Selected frame over its usual look. A button given a BackColor
// has a plain face of that colour with its caption instead, so that a thin one shows as a bar of
// the colour rather than a bevel.
class ButtonWidget : public QPushButton {
public:
    bool selected = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (palette().isBrushSet(QPalette::Active, QPalette::Button))
            paintPlainFace();
        else
            QPushButton::paintEvent(event);
        if (!selected)
            return;
        QPainter painter(this);
        painter.setPen(QColor(64, 64, 64));
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }

private:
    void paintPlainFace()
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
};

ButtonWidget* buttonOf(const Control& control)
{
    return static_cast<ButtonWidget*>(control.widget());
}

} // namespace

CommandButton::CommandButton(Form& form, const QString& name, Control* container)
    : Control(form, name, new ButtonWidget, container, true)
{
    buttonOf(*this)->setAutoDefault(false);
    QObject::connect(
        buttonOf(*this), &QPushButton::clicked, buttonOf(*this), [this] { raise(Click); });
}

QString CommandButton::Caption() const
{
    return buttonOf(*this)->text();
}

void CommandButton::setCaption(const QString& caption)
{
    buttonOf(*this)->setText(caption);
}

bool CommandButton::Selected() const
{
    return buttonOf(*this)->selected;
}

void CommandButton::setSelected(bool selected)
{
    buttonOf(*this)->selected = selected;
    buttonOf(*this)->update();
}

void CommandButton::setValue(bool value)
{
    if (value)
        raise(Click);
}

} // namespace platform::forms
