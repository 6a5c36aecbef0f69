/*
 * Answers metric lookups from constants in a switch and colour lookups through OleTranslateColor,
 * keeping no state between calls.
 */
#include "platform/win/SystemMetrics.h"

#include "platform/com/OleColor.h"

namespace platform::win {

int systemMetrics(int index)
{
    switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
        return 16;
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    default:
        return 0;
    }
}

com::COLORREF sysColor(int index)
{
    com::COLORREF color = 0;
    // The high bit marks a system colour index, so 13 becomes 0x8000000D; -1 would wrap to
    // 0x7FFFFFFF and lose that mark, hence the sign test before translating.
    const com::OLE_COLOR systemColor = 0x80000000u + static_cast<unsigned>(index);
    if (index < 0 || com::FAILED(com::OleTranslateColor(systemColor, &color)))
        return 0;
    return color;
}

} // namespace platform::win
