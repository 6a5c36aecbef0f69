/*
 * Builds Qt mouse and key events and sends them synchronously, so their handlers have run by the
 * time a driver function returns. Most pointer input for a control passes through sendToControl,
 * which picks the child under the point and converts the coordinates; click and the form's own
 * moves go straight to the widget. Key input goes through keyDown and keyUp, which add the text
 * the key would type. The render functions capture the form's current look as an image.
 */
#include "testsupport/FormDriver.h"

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <QtTest/QTest>

namespace testsupport::driver {

using platform::forms::Control;
using platform::forms::Form;

namespace {

// A widget of 100 by 20 gives (8, 10); one only 10 wide gives (5, 10), so the point stays inside
// narrow widgets too.
QPoint clickPoint(const QWidget* widget)
{
    // Near the left edge: the box of a check box or option button, still inside any button.
    return QPoint(std::min(8, widget->width() / 2), widget->height() / 2);
}

// As in Qt, button is the one that caused the event and buttons are those held after it: a press
// names the button in both, a release leaves it out of buttons, and a move has no causing button.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
    Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(
        type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// To the innermost child of the control's widget under the point, as the window system delivers.
void sendToControl(Control& control, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
    Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QWidget* widget = control.widget();
    // Looked up anew for each event, so a handler that shows, hides or moves children changes
    // where the next event goes.
    QWidget* target = widget->childAt(at);
    if (!target)
        target = widget;
    // The child expects its own coordinates: with a child at (10, 20), the control's point (15,
    // 25) becomes (5, 5).
    sendMouse(target, type, target->mapFrom(widget, at), button, buttons, modifiers);
}

} // namespace

void click(Control& control)
{
    QTest::mouseClick(
        control.widget(), Qt::LeftButton, Qt::NoModifier, clickPoint(control.widget()));
}

void pressKey(Form& form, Control* control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Chosen once before the press, so the release reaches the same widget even if the press moved
    // the focus.
    QWidget* target = control ? control->widget() : &form;
    keyDown(target, key, modifiers);
    keyUp(target, key, modifiers);
}

static QString textOf(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Qt's letter key codes are the capitals' character codes, and the small letters lie 32
        // higher: Key_A is 65, which types "a" as 97, or "A" with Shift.
        const char letter = static_cast<char>((modifiers & Qt::ShiftModifier) ? key : key + 32);
        return QString(QChar(letter));
    }
    // Digits, the blank and the unshifted punctuation type the character their key code names.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(static_cast<char>(key)));
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return QStringLiteral("\r");
    if (key == Qt::Key_Backspace)
        return QStringLiteral("\b");
    if (key == Qt::Key_Escape)
        return QString(QChar(27));
    // Keys such as the arrows or Shift type nothing, so their events carry an empty text.
    return QString();
}

void keyDown(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, unsigned scanCode)
{
    // The scan code goes into the native scan code field; the native virtual key and native
    // modifiers stay 0.
    QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, textOf(key, modifiers));
    QApplication::sendEvent(target, &event);
}

void keyUp(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, unsigned scanCode)
{
    QKeyEvent event(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0, textOf(key, modifiers));
    QApplication::sendEvent(target, &event);
}

void moveMouse(Control& control, const QPoint& at)
{
    sendToControl(control, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
}

void moveMouse(Form& form, const QPoint& at)
{
    sendMouse(&form, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
}

void pressMouse(Control& control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    pressMouse(control, clickPoint(control.widget()), button, modifiers);
}

void pressMouse(
    Control& control, const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    sendToControl(control, QEvent::MouseButtonPress, at, button, button, modifiers);
    sendToControl(control, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
}

// As the window system delivers it: the second press comes as a double click.
void doubleClick(Control& control, const QPoint& at)
{
    const auto left = Qt::LeftButton;
    sendToControl(control, QEvent::MouseButtonPress, at, left, left, Qt::NoModifier);
    sendToControl(control, QEvent::MouseButtonRelease, at, left, Qt::NoButton, Qt::NoModifier);
    sendToControl(control, QEvent::MouseButtonDblClick, at, left, left, Qt::NoModifier);
    sendToControl(control, QEvent::MouseButtonRelease, at, left, Qt::NoButton, Qt::NoModifier);
}

void dragMouse(Control& control, const QPoint& from, const QPoint& to)
{
    const auto left = Qt::LeftButton;
    sendToControl(control, QEvent::MouseButtonPress, from, left, left, Qt::NoModifier);
    // A stop halfway gives the control a move with the button held before the pointer arrives:
    // from (0, 0) to (10, 20) it passes (5, 10). Each step goes to the child under its own point,
    // which may differ from the one pressed.
    sendToControl(control, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, left, Qt::NoModifier);
    sendToControl(control, QEvent::MouseMove, to, Qt::NoButton, left, Qt::NoModifier);
    sendToControl(control, QEvent::MouseButtonRelease, to, left, Qt::NoButton, Qt::NoModifier);
}

QImage render(Form& form)
{
    return form.grab().toImage();
}

QImage renderedPng(Form& form, const char* name)
{
    const QString file = QDir::temp().filePath(QString::fromLatin1(name));
    if (!render(form).save(file, "PNG"))
        return QImage();
    return QImage(file);
}

} // namespace testsupport::driver
