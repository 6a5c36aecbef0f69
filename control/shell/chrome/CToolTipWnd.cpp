/*
 * Shows a tool tip after one delay and removes it after another. Show keeps the text and starts
 * the show timer; its tick reaches OnTimer, and Appear then sizes, places and shows the window and
 * starts the hide timer, whose tick calls Hide. m_timer holds the id of the current timer, or 0
 * for none, and so also serves as the state: HideTimer means that the tip has appeared.
 */
#include "control/shell/chrome/CToolTipWnd.h"

#include "control/shell/chrome/CToolTipWindow.h"
#include "platform/win/Dc.h"
#include "platform/win/LogFont.h"
#include "platform/win/Pointer.h"
#include "platform/win/QtDc.h"
#include "platform/win/SystemMetrics.h"

#include <QWidget>

namespace marvik {

using namespace platform::win;

namespace {

// The border's room on each side: three border widths, twice.
constexpr int BorderUnits = 6;

// a * b / c, rounded half away from zero.
int MulDiv(int a, int b, int c)
{
    // Multiplied in 64 bits to avoid overflow; c must be positive. MulDiv(8, 96, 72) is (768 + 36)
    // / 72 = 11, from 10.67.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

} // namespace

CToolTipWnd::CToolTipWnd(QWidget& owner)
    : m_owner(owner)
{
}

CToolTipWnd::~CToolTipWnd()
{
    DestroyWindow();
}

void CToolTipWnd::Show(const std::string& text, std::optional<QPoint> anchor)
{
    m_anchor = anchor ? std::optional<QPoint>(m_owner.mapToGlobal(*anchor)) : std::nullopt;
    // The timers run on the window, so it must exist before StartTimer, which does nothing without
    // one.
    if (!m_window)
        m_window = new CToolTipWindow(*this, m_owner);
    // Read first, since StopTimer sets m_timer to 0.
    const unsigned stopped = m_timer;
    StopTimer();
    const bool sameText = text == m_text;
    m_text = text;
    if (stopped == HideTimer) {
        // While the tip is up, the same text only restarts the hide delay and does not move the
        // window; a new text appears at once, without the show delay.
        if (sameText)
            StartTimer(HideTimer, HideDelay);
        else
            Appear();
        return;
    }
    StartTimer(ShowTimer, ShowDelay);
}

void CToolTipWnd::Hide()
{
    m_text.clear();
    StopTimer();
    DestroyWindow();
}

void CToolTipWnd::OnTimer(unsigned id)
{
    // A tick from a timer that has since been stopped or replaced is ignored.
    if (id != m_timer)
        return;
    if (id == ShowTimer) {
        // Stopped before Appear, which puts HideTimer in m_timer; StopTimer could not reach the
        // show timer after that.
        StopTimer();
        Appear();
    } else if (id == HideTimer) {
        // Hide destroys the window whose onTimer made this call, so nothing may use the window
        // afterwards.
        Hide();
    }
}

CToolTipWindow* CToolTipWnd::GetWindow() const
{
    return m_window.data();
}

bool CToolTipWnd::IsShown() const
{
    return m_window && m_window->isVisible() && !m_window->isBeingDestroyed();
}

const FontPtr& CToolTipWnd::GetFont()
{
    if (m_font)
        return m_font;
    const std::unique_ptr<QtDc> screen = QtDc::forScreen();
    LogFont description;
    description.lfHeight = MulDiv(FontPoints, screen->deviceCaps(DeviceCap::LogPixelsY), 72);
    description.lfCharSet = ANSI_CHARSET;
    description.lfClipPrecision = FontClipPrecision;
    description.lfPitchAndFamily = FF_SWISS;
    m_font = Font::create(description);
    screen->selectFont(m_font);
    const TextMetric metrics = screen->textMetrics();
    m_height
        = metrics.tmHeight + metrics.tmExternalLeading + BorderUnits * systemMetrics(SM_CYBORDER);
    return m_font;
}

int CToolTipWnd::GetHeight()
{
    // Called for its side effect: m_height is worked out when the font is made.
    GetFont();
    return m_height;
}

void CToolTipWnd::Paint(Dc& dc)
{
    if (!m_window)
        return;
    dc.selectFont(GetFont());
    dc.setBkMode(BkMode::Transparent);
    dc.setTextColor(0x000000);
    dc.setTextAlign(TA_CENTER);
    const int textHeight = dc.textExtent(m_text).cy;
    dc.textOut(m_window->width() / 2, (m_window->height() - textHeight) / 2, m_text);
}

void CToolTipWnd::Appear()
{
    if (!m_window)
        return;
    QPoint at;
    if (m_anchor) {
        at = *m_anchor;
    } else {
        at = cursorPos();
        // Centred on the pointer's position and one cursor height below it: with a 32 by 32 cursor
        // at (100, 100), the tip's corner is at (84, 132).
        at += QPoint(-systemMetrics(SM_CXCURSOR) / 2, systemMetrics(SM_CYCURSOR));
    }
    const int height = GetHeight();
    const std::unique_ptr<Dc> measuring = m_window->measuringDc();
    measuring->selectFont(GetFont());
    // Measured with the font that Paint uses. With borders 1 pixel wide, a text of 50 pixels gives
    // a width of 56.
    const int width = measuring->textExtent(m_text).cx + BorderUnits * systemMetrics(SM_CXBORDER);
    m_window->moveWindow({ at.x(), at.y(), at.x() + width, at.y() + height });
    m_window->show();
    m_window->invalidate();
    m_window->updateNow();
    StartTimer(HideTimer, HideDelay);
}

void CToolTipWnd::StartTimer(unsigned id, int milliseconds)
{
    if (m_window && m_window->setTimer(id, milliseconds))
        m_timer = id;
}

void CToolTipWnd::StopTimer()
{
    if (m_timer != 0 && m_window)
        m_window->stopTimer(m_timer);
    m_timer = 0;
}

void CToolTipWnd::DestroyWindow()
{
    // A window already on its way out is not destroyed twice. Clearing the pointer makes the next
    // Show create a new one.
    if (CToolTipWindow* window = m_window.data(); window && !window->isBeingDestroyed())
        window->destroyWindow();
    m_window = nullptr;
}

} // namespace marvik
