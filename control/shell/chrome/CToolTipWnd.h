#pragma once

#include "platform/win/Font.h"

#include <QPoint>
#include <QPointer>

#include <optional>
#include <string>

class QWidget;

namespace platform::win {
class Dc;
}

namespace marvik {

class CToolTipWindow;

// The control's tool tip: a text shown in a small pop-up window of its own, owned by the control
// window, after a delay and for a while. The window is made when a tip is asked for and destroyed
// when it hides; the text, its place and the font stay with this object.
//
// A tip goes to a point of the owner's client area, or follows the cursor: then it sits below the
// cursor's hot spot, left by half the cursor's width and down by its height. Asking for a tip while
// one is shown replaces it at once (a new text) or keeps it up longer (the same text); otherwise
// the tip shows after the show delay.
//
// GUI thread only.
class CToolTipWnd {
public:
    // The window's timers.
    static constexpr unsigned ShowTimer = 1;
    static constexpr unsigned HideTimer = 2;
    static constexpr int ShowDelay = 350;
    static constexpr int HideDelay = 2500;
    // The font's height in points.
    static constexpr int FontPoints = 9;
    static constexpr int FontClipPrecision = 18;

    explicit CToolTipWnd(QWidget& owner);
    ~CToolTipWnd();
    CToolTipWnd(const CToolTipWnd&) = delete;
    CToolTipWnd& operator=(const CToolTipWnd&) = delete;

    // The text at a point of the owner's client area, or following the cursor without one.
    void Show(const std::string& text, std::optional<QPoint> anchor);
    // Empties the text, stops the timer and destroys the window.
    void Hide();
    // A timer ran out; the window's timers call it, tests too.
    void OnTimer(unsigned id);

    const std::string& GetText() const { return m_text; }
    // The timer running: ShowTimer, HideTimer or 0.
    unsigned GetRunningTimer() const { return m_timer; }
    // The window while it exists, shown or not.
    CToolTipWindow* GetWindow() const;
    bool IsShown() const;
    // The tip's font, made on first use, and the window's height from its metrics.
    const platform::win::FontPtr& GetFont();
    int GetHeight();

    // The window's paint: the text centred in the tip's font, black on the window's background.
    void Paint(platform::win::Dc& dc);

private:
    // Moves the window to its place at the text's width, shows it without activating it and
    // starts the hide timer.
    void Appear();
    void StartTimer(unsigned id, int milliseconds);
    void StopTimer();
    void DestroyWindow();

    QWidget& m_owner;
    std::string m_text;
    // On the screen; none when the tip follows the cursor.
    std::optional<QPoint> m_anchor;
    platform::win::FontPtr m_font;
    int m_height = 0;
    unsigned m_timer = 0;
    QPointer<CToolTipWindow> m_window;
};

} // namespace marvik
