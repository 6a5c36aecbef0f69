/*
 * Answers pointer and capture questions straight from Qt and keeps no state: the capture is Qt's
 * mouse grabber, so capturing null changes nothing and a release without a holder is harmless.
 */
#include "platform/win/Pointer.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace platform::win {

QPoint cursorPos()
{
    return QCursor::pos();
}

QWidget* windowFromPoint(const QPoint& screen)
{
    return QApplication::widgetAt(screen);
}

void setCapture(QWidget* window)
{
    if (window)
        window->grabMouse();
}

void releaseCapture()
{
    if (QWidget* holder = QWidget::mouseGrabber())
        holder->releaseMouse();
}

QWidget* captureWindow()
{
    return QWidget::mouseGrabber();
}

} // namespace platform::win
