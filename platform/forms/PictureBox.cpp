#include "platform/forms/PictureBox.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace platform::forms {

namespace {

// Paints its pixmap at the top-left corner; the painter clips it to the widget.
class PictureCanvas : public QWidget {
public:
    QPixmap pixmap;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (pixmap.isNull())
            return;
        QPainter painter(this);
        painter.drawPixmap(0, 0, pixmap);
    }
};

} // namespace

PictureBox::PictureBox(Form& form, const QString& name, Control* container)
    : Control(form, name, new PictureCanvas, container, false)
{
    widget()->setAutoFillBackground(true);
}

void PictureBox::setPicture(const Picture& picture)
{
    picture_ = picture;
    static_cast<PictureCanvas*>(widget())->pixmap = picture.pixmap();
    widget()->update();
}

} // namespace platform::forms
