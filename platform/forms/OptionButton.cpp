/*
 * Wraps a Qt radio button and leaves the exclusive grouping to Qt, adding the ability to clear a
 * whole group and a Tab rule that looks at the sibling options.
 */
#include "platform/forms/OptionButton.h"

#include "platform/forms/Form.h"

#include <QRadioButton>

namespace platform::forms {

static QRadioButton* radioOf(const Control& control)
{
    return static_cast<QRadioButton*>(control.widget());
}

OptionButton::OptionButton(Form& form, const QString& name, Control* container)
    : Control(form, name, new QRadioButton, container, true)
{
    // When another option is ticked, Qt unticks this one and toggled arrives with false, which
    // must not raise Click.
    QObject::connect(radioOf(*this), &QRadioButton::toggled, radioOf(*this), [this](bool on) {
        if (on)
            raise(Click);
    });
}

QString OptionButton::Caption() const
{
    return radioOf(*this)->text();
}

void OptionButton::setCaption(const QString& caption)
{
    radioOf(*this)->setText(caption);
}

bool OptionButton::Value() const
{
    return radioOf(*this)->isChecked();
}

void OptionButton::setValue(bool value)
{
    QRadioButton* radio = radioOf(*this);
    // Only unticking a ticked option needs the detour below; setting the present value again
    // changes nothing and raises nothing.
    if (value || !radio->isChecked()) {
        radio->setChecked(value);
        return;
    }
    // Qt keeps one option of an exclusive group ticked; the program may clear them all.
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

bool OptionButton::acceptsTab() const
{
    if (!Control::acceptsTab())
        return false;
    if (Value())
        return true;
    // Options in other containers belong to other groups, so only a ticked sibling in the same
    // container takes this option out of the Tab order.
    for (Control* control : Parent().Controls()) {
        auto* option = dynamic_cast<OptionButton*>(control);
        if (option && option != this && option->Container() == Container() && option->Value())
            return false;
    }
    return true;
}

} // namespace platform::forms
