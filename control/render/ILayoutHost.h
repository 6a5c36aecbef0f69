#pragma once

#include "platform/win/DcTypes.h"

#include <memory>

namespace platform::win {
class Dc;
}

namespace marvik {

class ILayoutPage;

// The frame that shows a page, as the layout passes reach it: its page, its view's client area
// and measuring context, and its margins. The page's frame implements it.
//
// Window thread only.
class ILayoutHost {
public:
    virtual ~ILayoutHost() = default;

    // Null while the frame shows no page.
    virtual ILayoutPage* GetLayoutPage() = 0;
    // The size of the view's client area, in pixels.
    virtual platform::win::Size GetClientSize() = 0;
    // A context with the view's fonts and metrics for measuring outside a paint; it draws nothing.
    virtual std::unique_ptr<platform::win::Dc> CreateMeasuringDc() = 0;
    // Between the view's edges and the text: the control's MarginHorizontal and MarginVertical, or
    // for a page shown in a frame the FRAME's MARGINWIDTH and MARGINHEIGHT when they are at least
    // 0.
    virtual int GetMarginHorizontal() = 0;
    virtual int GetMarginVertical() = 0;
};

} // namespace marvik
