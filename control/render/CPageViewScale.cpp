#include "control/render/CPageView.h"

#include "control/render/ILayoutHost.h"
#include "platform/win/Dc.h"

namespace marvik {

using platform::win::DeviceCap;
using platform::win::MapMode;
using platform::win::Size;

namespace {

// Doubling stops once either resolution reaches this.
constexpr int ScaleLimit = 0x4000;
// What a context that gives no resolution counts as.
constexpr int DefaultResolution = 96;

int ResolutionOf(platform::win::Dc& dc)
{
    const int value = dc.deviceCaps(DeviceCap::LogPixelsX);
    // Doubling 0 or a negative value never reaches the limit.
    return value > 0 ? value : DefaultResolution;
}

} // namespace

void CPageView::ComputeDCScale(platform::win::Dc& dc, bool reuse)
{
    dc.setMapMode(MapMode::Anisotropic);
    if (reuse) {
        const Size viewport = dc.viewportExt();
        const Size window
            = m_screenScale > 0 ? Size { m_screenScale, m_screenScale } : dc.windowExt();
        dc.setWindowExt(window);
        dc.setViewportExt(viewport);
        return;
    }
    const auto screenDc = m_host.CreateMeasuringDc();
    int screen = screenDc ? ResolutionOf(*screenDc) : DefaultResolution;
    int device = ResolutionOf(dc);
    // Both grow together so that their ratio stays and the extents keep precision.
    while (screen < ScaleLimit && device < ScaleLimit) {
        screen *= 2;
        device *= 2;
    }
    dc.setWindowExt({ screen, screen });
    dc.setViewportExt({ device, device });
    m_screenScale = screen;
}

} // namespace marvik
