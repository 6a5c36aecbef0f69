#include "control/shell/chrome/CTitleButton.h"

#include "control/shell/ControlMessages.h"
#include "control/shell/chrome/ButtonFaces.h"
#include "platform/com/WindowHandles.h"
#include "platform/win/ControlIds.h"
#include "platform/win/Mailbox.h"
#include "platform/win/PrivateEvent.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace marvik {

CTitleButton::CTitleButton(QWidget& controlWindow, const TitleButtonInfo& info,
    std::shared_ptr<platform::win::Mailbox> mailbox)
    : QAbstractButton(&controlWindow)
    , m_info(info)
    , m_mailbox(std::move(mailbox))
    , m_normal(info.normal)
    , m_pressed(info.pressed)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    platform::win::setControlId(this, info.command);
    platform::com::windowHandle(this);
    connect(this, &QAbstractButton::clicked, this, [this] { SendCommand(); });
}

void CTitleButton::SetFaces(int normal, int pressed)
{
    if (normal == m_normal && pressed == m_pressed)
        return;
    m_normal = normal;
    m_pressed = pressed;
    update();
}

int CTitleButton::ShownFace() const
{
    if (!isEnabled() && m_info.disabled != 0)
        return m_info.disabled;
    return isDown() ? m_pressed : m_normal;
}

void CTitleButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QImage face = LoadBitmapImage(ShownFace());
    if (face.isNull())
        painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    else
        painter.drawImage(rect(), face);
}

void CTitleButton::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (at != m_lastMouse) {
        m_lastMouse = at;
        if (m_mailbox)
            m_mailbox->post(WM_STATUS_TEXT_BY_ID, static_cast<platform::win::WPARAM>(Command()),
                static_cast<platform::win::LPARAM>(x()));
    }
    QAbstractButton::mouseMoveEvent(event);
    // A move over a child window is that window's alone: the control window, which hides the tip
    // on a move of its own, never hears of it.
    event->accept();
}

// Sent, not posted, as a button's click reaches its parent; the command may destroy this button
// (a changed ButtonMask), so nothing of it is touched afterwards.
void CTitleButton::SendCommand()
{
    QWidget* window = parentWidget();
    if (!window)
        return;
    platform::win::PrivateEvent command(
        platform::win::WM_COMMAND, static_cast<platform::win::WPARAM>(Command()));
    QCoreApplication::sendEvent(window, &command);
}

} // namespace marvik
