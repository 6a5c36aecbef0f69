/*
 * Turns keyboard and focus events into lines of a log through the record callback, offering each
 * recognised key to the KeyDown callback first.
 */
#include "testsupport/fakecontrol/FakeControlWindow.h"

#include "platform/base/WinKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace testsupport::fake {

FakeControlWindow::FakeControlWindow(
    QWidget* parent, std::function<void(const std::string&)> record, KeyDown keyDown)
    : QWidget(parent)
    , record_(std::move(record))
    , keyDown_(std::move(keyDown))
{
    setFocusPolicy(Qt::StrongFocus);
}

bool FakeControlWindow::focusNextPrevChild(bool)
{
    // With false, Qt hands Tab on to keyPressEvent like other keys.
    return false;
}

void FakeControlWindow::keyPressEvent(QKeyEvent* event)
{
    // Accepted in any case, so the key does not travel on to the parent widget.
    event->accept();
    const int code = platform::base::virtualKey(event->key(), event->modifiers());
    // Only a result of 0 matters: another changed code is ignored, and the key is recorded as
    // pressed.
    if (code && keyDown_ && keyDown_(code, platform::base::shiftState(event->modifiers())) == 0)
        return;
    const QKeySequence key(event->keyCombination());
    record_("window key " + key.toString().toStdString());
}

void FakeControlWindow::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

void FakeControlWindow::focusInEvent(QFocusEvent* event)
{
    record_("window focus in");
    QWidget::focusInEvent(event);
}

void FakeControlWindow::focusOutEvent(QFocusEvent* event)
{
    record_("window focus out");
    QWidget::focusOutEvent(event);
}

} // namespace testsupport::fake
