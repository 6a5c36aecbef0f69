/*
 * Stands between one Qt control and the page. A key event arrives in eventFilter before the
 * control sees it, becomes a virtual-key code and is offered to onKeyDown or onKeyUp; what they do
 * not take is handed to the control from here. Navigation keys leave as commands posted to the
 * parent. The Shift flag that one window sets decides the direction of Tab in whichever window
 * gets it next.
 */
#include "control/document/windows/CFormWindow.h"

#include "platform/base/WinKeys.h"
#include "platform/win/ControlIds.h"
#include "platform/win/Mailbox.h"
#include "platform/win/Messages.h"
#include "platform/win/PrivateEvent.h"
#include "platform/win/Window.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

namespace marvik {

using namespace platform::base;
namespace win = platform::win;

CFormWindow::CFormWindow(QWidget* control, win::FontPtr font)
    : QObject(control)
    , control_(control)
    , font_(font ? std::move(font) : win::systemFont())
{
    control_->setFont(font_->qfont());
    control_->installEventFilter(this);
}

int CFormWindow::GetControlId() const
{
    return win::controlId(control_);
}

void CFormWindow::MoveWindow(const Rect& rect)
{
    // A rectangle of negative size makes the window empty.
    control_->setGeometry(
        rect.left, rect.top, std::max(rect.width(), 0), std::max(rect.height(), 0));
}

void CFormWindow::InvalidateWithErase()
{
    control_->update();
}

void CFormWindow::ShowWindow(bool show)
{
    control_->setVisible(show);
}

void CFormWindow::DestroyLater()
{
    control_->deleteLater();
}

void CFormWindow::postCommand(int code) const
{
    QWidget* parent = control_->parentWidget();
    if (!parent)
        return;
    // The mask makes -1 travel as 0xFFFF, so the receiver has to sign-extend the low 16 bits to
    // get the code back.
    auto event = std::make_unique<win::PrivateEvent>(win::WM_COMMAND,
        static_cast<win::WPARAM>(GetControlId()), static_cast<win::LPARAM>(code & 0xFFFF));
    if (auto* window = dynamic_cast<win::Window*>(parent)) {
        window->mailbox()->post(std::move(event));
        return;
    }
    // postEvent takes ownership of the event and deletes it after delivery, hence the release.
    QCoreApplication::postEvent(parent, event.release());
}

bool CFormWindow::navigationKeyDown(int virtualKey, bool pageKeys)
{
    switch (virtualKey) {
    case VK_TAB:
        // The shared flag decides here, not the modifiers of the key event.
        postCommand(shiftDown ? CommandPreviousField : CommandNextField);
        return true;
    case VK_RETURN:
        postCommand(CommandSubmit);
        return true;
    case VK_SHIFT:
        shiftDown = true;
        return false;
    default:
        break;
    }
    if (!pageKeys)
        return false;
    switch (virtualKey) {
    case VK_UP:
        postCommand(CommandLineUp);
        return true;
    case VK_DOWN:
        postCommand(CommandLineDown);
        return true;
    case VK_PRIOR:
        postCommand(CommandPageUp);
        return true;
    case VK_NEXT:
        postCommand(CommandPageDown);
        return true;
    default:
        return false;
    }
}

bool CFormWindow::onKeyDown(int virtualKey)
{
    return navigationKeyDown(virtualKey, false);
}

void CFormWindow::onKeyUp(int virtualKey)
{
    if (virtualKey == VK_SHIFT)
        shiftDown = false;
}

bool CFormWindow::runDefault(QEvent* event)
{
    // QWidget::event is protected, QObject::event is not.
    return static_cast<QObject*>(control_)->event(event);
}

bool CFormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_)
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = virtualKey(key->key(), key->modifiers());
    if (event->type() == QEvent::KeyPress) {
        // Qt's focus chain would take Tab before the control: no Tab reaches it.
        if ((code && onKeyDown(code)) || code == VK_TAB) {
            key->accept();
            return true;
        }
    } else if (code && !key->isAutoRepeat()) {
        // While a key is held, Qt may report releases between its repeats. Those must not clear
        // the Shift flag or run a clipboard key.
        onKeyUp(code);
    }
    // The control handles the key here, inside the filter. It may ignore the event, so the event
    // is accepted afterwards and reported as filtered; otherwise Qt would offer the key to the
    // parent widget next.
    runDefault(event);
    key->accept();
    return true;
}

} // namespace marvik
