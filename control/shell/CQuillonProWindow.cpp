/*
 * Passes the window's events on to the control through a plain pointer that this class never
 * deletes. Each forwarding handler tests it first, so after Detach an event that still arrives is
 * dropped.
 */
#include "control/shell/CQuillonProWindow.h"

#include "control/shell/CQuillonPro.h"

namespace marvik {

// A virtual call made while the Window base is being built does not reach these overrides, so
// m_control is never read before it is set.
CQuillonProWindow::CQuillonProWindow(
    CQuillonPro& control, QWidget* parent, const platform::base::Rect& rect)
    : Window(parent, 0, rect, true)
    , m_control(&control)
{
    setObjectName(ClassName);
    setWantsAllKeys(true);
}

CQuillonProWindow::~CQuillonProWindow()
{
    // Null here if the control detached during onDestroy, which keeps the destroy steps from
    // running a second time.
    if (m_control)
        m_control->OnWindowDestroy();
}

void CQuillonProWindow::onDestroy()
{
    if (m_control)
        m_control->OnWindowDestroy();
}

void CQuillonProWindow::onTimer(unsigned id)
{
    // Passed on for any id: OnTimer itself ignores ids other than ControlTimerId and ticks that
    // arrive during a tick.
    if (m_control)
        m_control->OnTimer(id);
}

void CQuillonProWindow::onSize(int /*width*/, int /*height*/)
{
    if (m_control)
        m_control->OnWindowSize();
}

void CQuillonProWindow::onDropFiles(const std::string& path)
{
    if (m_control)
        m_control->OnDropFiles(path);
}

void CQuillonProWindow::onEraseBackground(
    platform::win::Dc& /*dc*/, const platform::base::Rect& /*update*/)
{
}

void CQuillonProWindow::onPaint(platform::win::Dc& dc, const platform::base::Rect& update)
{
    if (m_control)
        m_control->OnPaint(dc, update);
}

void CQuillonProWindow::onMessage(platform::win::PrivateEvent& event)
{
    if (m_control)
        m_control->OnPrivateMessage(event);
}

void CQuillonProWindow::onMouse(unsigned message, unsigned flags, int x, int y)
{
    if (m_control)
        m_control->OnMouse(message, flags, x, y);
}

void CQuillonProWindow::onParentNotify(int /*x*/, int /*y*/)
{
    if (m_control)
        m_control->OnParentNotify();
}

void CQuillonProWindow::onKeyDown(int virtualKey, int shift)
{
    if (m_control)
        m_control->OnKeyDown(virtualKey, shift);
}

void CQuillonProWindow::onKeyUp(int virtualKey, int shift)
{
    if (m_control)
        m_control->OnKeyUp(virtualKey, shift);
}

} // namespace marvik
