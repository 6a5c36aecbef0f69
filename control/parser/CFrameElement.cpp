/*
 * Moves the page in a frame's host, remembering the rectangle only when a host received it.
 */
#include "control/parser/CFrameElement.h"

#include "control/parser/IFrameHost.h"

namespace marvik {

void CFrameElement::SetRect(const platform::base::Rect& newRect)
{
    if (!host || newRect == rect)
        return;
    host->SetPageRect(newRect);
    rect = newRect;
}

} // namespace marvik
