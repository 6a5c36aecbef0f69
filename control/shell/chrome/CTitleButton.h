#pragma once

#include "control/shell/chrome/TitleButtonTable.h"

#include <QAbstractButton>
#include <QPoint>

#include <memory>

namespace platform::win {
class Mailbox;
}

namespace marvik {

// One title-bar button: a Qt button inside the control window that paints its own faces (normal,
// pressed, and disabled where it has one), with its command id as its control id and a window
// handle like any window. A click sends the command to the control window (WM_COMMAND); the
// mouse seen at a new position posts the status-text message with the command and the button's
// left edge. It takes no focus: the control window keeps it.
class CTitleButton final : public QAbstractButton {
public:
    CTitleButton(QWidget& controlWindow, const TitleButtonInfo& info,
        std::shared_ptr<platform::win::Mailbox> mailbox);

    int Command() const { return m_info.command; }
    // What the busy animation shows in place of the resting faces; RestFaces puts them back.
    void SetFaces(int normal, int pressed);
    void RestFaces() { SetFaces(m_info.normal, m_info.pressed); }
    int NormalFace() const { return m_normal; }
    int PressedFace() const { return m_pressed; }
    // The bitmap that a paint shows now.
    int ShownFace() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void SendCommand();

    const TitleButtonInfo m_info;
    std::shared_ptr<platform::win::Mailbox> m_mailbox;
    int m_normal;
    int m_pressed;
    QPoint m_lastMouse { -1, -1 };
};

} // namespace marvik
