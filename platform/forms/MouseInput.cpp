/*
 * Replays mouse flags as Qt actions: the pointer moves at once, while button changes are queued as
 * events. The move comes first, so the buttons act on the widget at the new position.
 */
#include "platform/forms/MouseInput.h"

#include "platform/forms/Screen.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace platform::forms {

namespace {

// An absolute coordinate back to the pixel it stands for (65535 is the last pixel's far edge).
int pixelOf(int absolute, float twips, float twipsPerPixel)
{
    // Twips are first turned into whole pixels: 28800 twips at 15 per pixel are 1920, and absolute
    // 32768 then gives pixel 960.
    const double pixels = std::round(twips / twipsPerPixel);
    return static_cast<int>(std::lround(absolute * pixels / 65535.0));
}

void postButton(QWidget* target, QEvent::Type type, Qt::MouseButton button)
{
    const QPoint global = QCursor::pos();
    // Qt's held buttons include the one being pressed but no longer the one being released.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QApplication::postEvent(target,
        new QMouseEvent(type, target->mapFromGlobal(global), global, button, held, Qt::NoModifier));
}

} // namespace

void SendMouseInput(unsigned flags, int dx, int dy)
{
    if (flags & MOUSEEVENTF_MOVE) {
        if (flags & MOUSEEVENTF_ABSOLUTE)
            QCursor::setPos(pixelOf(dx, Screen.Width(), Screen.TwipsPerPixelX()),
                pixelOf(dy, Screen.Height(), Screen.TwipsPerPixelY()));
        else
            QCursor::setPos(QCursor::pos() + QPoint(dx, dy));
    }
    struct Change {
        unsigned flag;
        QEvent::Type type;
        Qt::MouseButton button;
    };
    // The table order is the posting order, so flags with both LEFTDOWN and LEFTUP give a press
    // and then a release.
    static constexpr Change changes[] = {
        { MOUSEEVENTF_LEFTDOWN, QEvent::MouseButtonPress, Qt::LeftButton },
        { MOUSEEVENTF_LEFTUP, QEvent::MouseButtonRelease, Qt::LeftButton },
        { MOUSEEVENTF_RIGHTDOWN, QEvent::MouseButtonPress, Qt::RightButton },
        { MOUSEEVENTF_RIGHTUP, QEvent::MouseButtonRelease, Qt::RightButton },
        { MOUSEEVENTF_MIDDLEDOWN, QEvent::MouseButtonPress, Qt::MiddleButton },
        { MOUSEEVENTF_MIDDLEUP, QEvent::MouseButtonRelease, Qt::MiddleButton },
    };
    QWidget* target = nullptr;
    for (const Change& change : changes) {
        if (!(flags & change.flag))
            continue;
        // The widget is looked up once, at the first button change, so a press and its release in
        // one call reach the same widget.
        if (!target)
            target = QApplication::widgetAt(QCursor::pos());
        if (!target)
            return;
        postButton(target, change.type, change.button);
    }
}

} // namespace platform::forms
