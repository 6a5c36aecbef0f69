#include "testsupport/fakecontrol/FakeControlWindow.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace testsupport::fake {

FakeControlWindow::FakeControlWindow(
    QWidget* parent, std::function<void(const std::string&)> record)
    : QWidget(parent)
    , record_(std::move(record))
{
    setFocusPolicy(Qt::StrongFocus);
}

bool FakeControlWindow::focusNextPrevChild(bool)
{
    return false;
}

void FakeControlWindow::keyPressEvent(QKeyEvent* event)
{
    const QKeySequence key(event->keyCombination());
    record_("window key " + key.toString().toStdString());
    event->accept();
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
