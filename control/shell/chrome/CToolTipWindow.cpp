/*
 * Gives the tool tip its window: it draws the background and border itself and hands timers and
 * text to the CToolTipWnd. That object is held by reference and must outlive the window, which its
 * destructor sees to by destroying the window.
 */
#include "control/shell/chrome/CToolTipWindow.h"

#include "control/shell/chrome/CToolTipWnd.h"
#include "platform/win/Dc.h"
#include "platform/win/SystemMetrics.h"

namespace marvik {

using namespace platform::win;

namespace {

// The thin border of a pop-up window, in the window frame's colour.
constexpr COLORREF BorderColour = 0x000000;

} // namespace

CToolTipWindow::CToolTipWindow(CToolTipWnd& tip, QWidget& owner)
    : Window(&owner, WindowKind::Popup)
    , m_tip(tip)
{
    setFocusPolicy(Qt::NoFocus);
}

void CToolTipWindow::onTimer(unsigned id)
{
    m_tip.OnTimer(id);
}

void CToolTipWindow::onEraseBackground(Dc& dc, const platform::base::Rect& update)
{
    dc.fillRect(update, Brush::solid(sysColor(COLOR_INFOBK)));
}

void CToolTipWindow::onPaint(Dc& dc, const platform::base::Rect& /*update*/)
{
    dc.frameRect(clientRect(), Brush::solid(BorderColour));
    // The text goes over the erased background, which shows through because Paint draws it
    // transparently.
    m_tip.Paint(dc);
}

} // namespace marvik
