/*
 * Hands a frame's place to its attached page; a place given before that is not remembered.
 */
#include "control/document/CFrameElement.h"

#include "control/document/IFrameHost.h"

namespace marvik {

void CFrameElement::SetRect(const platform::base::Rect& newRect)
{
    if (!host || newRect == rect)
        return;
    host->SetPageRect(newRect);
    rect = newRect;
}

} // namespace marvik
