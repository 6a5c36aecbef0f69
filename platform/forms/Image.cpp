/*
 * Shows a picture in a QLabel, whose scaled-contents flag is the only record of Stretch.
 */
#include "platform/forms/Image.h"

#include <QLabel>
#include <QPixmap>

namespace platform::forms {

static QLabel* labelOf(const Control& control)
{
    return static_cast<QLabel*>(control.widget());
}

Image::Image(Form& form, const QString& name, Control* container)
    : Control(form, name, new QLabel, container, false)
{
    labelOf(*this)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Image::setPicture(const Picture& picture)
{
    picture_ = picture;
    labelOf(*this)->setPixmap(picture.pixmap());
    // Stretch counts at this moment only: setStretch never resizes, so set it before the picture
    // to keep the control's size. A null picture also leaves the size alone.
    if (!Stretch() && !picture.isNull())
        widget()->resize(picture.widthPixels(), picture.heightPixels());
}

bool Image::Stretch() const
{
    return labelOf(*this)->hasScaledContents();
}

void Image::setStretch(bool on)
{
    labelOf(*this)->setScaledContents(on);
}

} // namespace platform::forms
