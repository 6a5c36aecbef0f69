/*
 * Adapts a checkable Qt button to the form-field interface and, on each focus change, repaints a
 * margin around it where the page's focus frame may lie.
 */
#include "control/document/windows/CFormCheckButton.h"

#include "platform/base/Rect.h"
#include "platform/win/Window.h"

#include <QAbstractButton>
#include <QEvent>

namespace marvik {

namespace {

// How far around the button the page's focus frame may reach.
constexpr int kFrameMargin = 3;

} // namespace

CFormCheckButton::CFormCheckButton(QAbstractButton* button, platform::win::FontPtr font)
    : CFormButton(button, std::move(font))
{
}

bool CFormCheckButton::IsChecked() const
{
    return button()->isChecked();
}

// Qt emits toggled, not clicked, for this call, so the command the base class posts on a click is
// not posted.
void CFormCheckButton::SetChecked(bool checked)
{
    button()->setChecked(checked);
}

void CFormCheckButton::repaintSurroundings()
{
    if (QWidget* parent = button()->parentWidget()) {
        // geometry() is in the parent's coordinates, as the parent's repaint needs: a 13x13 button
        // at 10,20 gives 19x19 at 7,17.
        const QRect around = button()->geometry().adjusted(
            -kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
        if (auto* window = dynamic_cast<platform::win::Window*>(parent))
            window->invalidate(platform::base::fromQRect(around), true);
        else
            parent->update(around);
    }
    button()->update();
}

bool CFormCheckButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != button())
        return CFormButton::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Instead of the control's own handling.
        repaintSurroundings();
        // Returning true keeps the event from the button's own focusInEvent.
        return true;
    case QEvent::FocusOut:
        runDefault(event);
        repaintSurroundings();
        return true;
    default:
        return CFormButton::eventFilter(watched, event);
    }
}

} // namespace marvik
