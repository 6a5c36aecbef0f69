// How an embedded object paints itself into a display item, or tiles a page's background.
#include "control/load/page/CEmbeddedObject.h"

#include "control/load/host/CPageHost.h"
#include "control/load/page/CObjectManager.h"

#include "control/render/CHtmlImage.h"
#include "platform/com/FontToQFont.h"
#include "platform/win/Dc.h"
#include "platform/win/FontFaces.h"

#include <QFont>

namespace marvik {

using platform::base::Rect;
using platform::win::Dc;
using platform::win::Pen;
using platform::win::PenStyle;

void CEmbeddedObject::DrawImage(Dc& dc, const Rect& box, const std::string& altText)
{
    if (!IsLoadOver() || !m_image)
        return;
    if (m_placeholder) {
        DrawPlaceholder(dc, box, altText);
        return;
    }
    // A GIF whose load ended early shows the rows it has on screen; a printer gets the whole frame.
    if (m_kind.load() == KindGif && m_image->GetPercentDecoded() < 100 && !dc.isPrinting())
        m_image->DrawProgressive(dc, box);
    else
        m_image->DrawFrame(dc, box, nullptr, true);
    // A picture too large to draw within its budget shows as one that failed to load.
    CPageHost* host = GetOwner();
    if (m_image->IsOverBudget() && host && host->GetObjectManager())
        host->GetObjectManager()->GetFailedPlaceholder().DrawImage(dc, box, altText);
}

bool CEmbeddedObject::IsOverBudget() const
{
    return m_image && m_image->IsOverBudget();
}

void CEmbeddedObject::DrawPlaceholder(Dc& dc, const Rect& box, const std::string& altText)
{
    const CPageHost* host = GetOwner();
    const std::uint32_t dark = host ? host->GetBevelColorDark() : CPageHost::DefaultBevelColorDark;
    const std::uint32_t light
        = host ? host->GetBevelColorLight() : CPageHost::DefaultBevelColorLight;
    const int saved = dc.saveDc();

    // Sunken: dark along the left and top, light along the right and bottom.
    dc.selectPen(Pen { PenStyle::InsideFrame, 1, dark });
    dc.moveTo(box.left, box.bottom - 1);
    dc.lineTo(box.left, box.top);
    dc.lineTo(box.right - 1, box.top);
    dc.selectPen(Pen { PenStyle::InsideFrame, 1, light });
    dc.lineTo(box.right - 1, box.bottom - 1);
    dc.lineTo(box.left, box.bottom - 1);

    const int width = m_image->GetWidth();
    dc.intersectClipRect(box);
    m_image->Draw(dc,
        { box.left + 2, box.top + 2, box.left + 2 + width, box.top + 2 + m_image->GetHeight() });

    if (!altText.empty()) {
        const QFont font = platform::com::toQFont(host ? host->GetControlFont() : nullptr);
        dc.selectFont(platform::win::Font::create(platform::win::logFontOf(font)));
        dc.drawText(altText, { box.left + width + 4, box.top, box.right, box.bottom },
            platform::win::DT_WORDBREAK);
    }
    dc.restoreDc(saved);
}

void CEmbeddedObject::Draw(Dc& dc, const Rect& rect)
{
    if (!IsLoadOver() || !m_image)
        return;
    m_image->Draw(dc, rect);
}

} // namespace marvik
