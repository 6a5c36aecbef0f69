/*
 * Maps a three-state check box onto the numeric Value. The widget holds the only copy of the
 * state, and Click hangs on its change signal, so a user's tick and setValue take the same path.
 */
#include "platform/forms/CheckBox.h"

#include "platform/base/Error.h"
#include "platform/forms/Constants.h"

#include <QCheckBox>

namespace platform::forms {

static QCheckBox* boxOf(const Control& control)
{
    return static_cast<QCheckBox*>(control.widget());
}

CheckBox::CheckBox(Form& form, const QString& name, Control* container)
    : Control(form, name, new QCheckBox, container, true)
{
    // Click is read at each change, so a handler assigned later is still found.
    QObject::connect(
        boxOf(*this), &QCheckBox::stateChanged, boxOf(*this), [this] { raise(Click); });
}

QString CheckBox::Caption() const
{
    return boxOf(*this)->text();
}

void CheckBox::setCaption(const QString& caption)
{
    boxOf(*this)->setText(caption);
}

int CheckBox::Value() const
{
    switch (boxOf(*this)->checkState()) {
    case Qt::Checked:
        return vbChecked;
    case Qt::PartiallyChecked:
        return vbGrayed;
    default:
        return vbUnchecked;
    }
}

void CheckBox::setValue(int value)
{
    // Values run from 0 to 2; 3 or -1 throws before the widget is touched.
    if (value < vbUnchecked || value > vbGrayed)
        throw base::Error(380, "Invalid property value");
    // A user's click toggles between ticked and unticked; only the program sets the grey state.
    boxOf(*this)->setTristate(value == vbGrayed);
    boxOf(*this)->setCheckState(value == vbChecked
            ? Qt::Checked
            : (value == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked));
}

} // namespace platform::forms
