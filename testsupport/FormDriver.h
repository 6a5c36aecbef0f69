#pragma once

#include <Qt>

class QImage;
class QPoint;
class QWidget;

namespace platform::forms {
class Control;
class Form;
} // namespace platform::forms

// Drives forms offscreen as a user would: clicks, keys and pointer moves go through Qt's event
// delivery to the control's widget, so the runtime sees them as it sees the user's.
namespace testsupport::driver {

// A left click inside the control (on the box of a check box or option button).
void click(platform::forms::Control& control);
// A key press and release at the control's widget (the form's when null).
void pressKey(platform::forms::Form& form, platform::forms::Control* control, Qt::Key key,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Only the press, or only the release, of a key (for keys held down); the scan code tells apart
// keys of one kind (the left and the right Shift key).
void keyDown(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
    unsigned scanCode = 0);
void keyUp(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
    unsigned scanCode = 0);
// Points are relative to the control's widget; the events go to the widget's innermost child under
// the point (a scroll area's viewport), as the window system delivers them.
// Pointer moves to a point of the control, or of the form's background.
void moveMouse(platform::forms::Control& control, const QPoint& at);
void moveMouse(platform::forms::Form& form, const QPoint& at);
// A mouse button pressed and released on the control with the given keyboard modifiers: near its
// left edge, or at a point.
void pressMouse(platform::forms::Control& control, Qt::MouseButton button,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void pressMouse(platform::forms::Control& control, const QPoint& at,
    Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A double click of the left button at a point of the control (a row of a list box).
void doubleClick(platform::forms::Control& control, const QPoint& at);
// The left button pressed at one point, held while the pointer moves to another, released there.
void dragMouse(platform::forms::Control& control, const QPoint& from, const QPoint& to);
// The form as it paints itself.
QImage render(platform::forms::Form& form);
// The form rendered to a PNG file of that name in the temporary folder and read back, as a
// reviewer would look at it; a null image when the file could not be written.
QImage renderedPng(platform::forms::Form& form, const char* name);

} // namespace testsupport::driver
