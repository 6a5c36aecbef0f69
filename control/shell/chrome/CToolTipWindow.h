#pragma once

#include "platform/win/Window.h"

namespace marvik {

class CToolTipWnd;

// The pop-up window of a tool tip: no caption, a thin border, the info background, shown without
// taking the focus. Its timers and paint are the tip's.
class CToolTipWindow final : public platform::win::Window {
public:
    CToolTipWindow(CToolTipWnd& tip, QWidget& owner);

protected:
    void onTimer(unsigned id) override;
    void onEraseBackground(platform::win::Dc& dc, const platform::base::Rect& update) override;
    void onPaint(platform::win::Dc& dc, const platform::base::Rect& update) override;

private:
    CToolTipWnd& m_tip;
};

} // namespace marvik
