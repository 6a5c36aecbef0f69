#pragma once

#include "platform/com/ComTypes.h"

namespace marvik {

// The control's properties that painting reads, at the control's defaults.
struct PaintProperties {
    enum AnchorUnderlineStyle { UnderlineNever = 0, UnderlineAlways = 1, UnderlineOnHover = 2 };
    enum PrintBackground {
        BkgAllColorOff = 0,
        BkgTableColorOn = 1,
        BkgTableColorAuto = 2,
        BkgColorOn = 3,
        BkgColorAuto = 4,
    };

    int anchorUnderline = UnderlineAlways;
    platform::com::COLORREF activeColor = 0x0000FFFF;
    platform::com::COLORREF hoverColor = 0x000000FF;
    platform::com::COLORREF anchorColor = 0x00FF0000;
    platform::com::COLORREF backColor = 0x00C0C0C0;
    int printBackgroundColors = BkgTableColorAuto;
    platform::com::COLORREF bevelColorTop = 0x00C0C0C0;
    platform::com::COLORREF bevelColorDark = 0x00606060;
    platform::com::COLORREF bevelColorLight = 0x00E0E0E0;
    // How the shared palette is selected for the page's drawing.
    bool paletteForceBackground = false;
};

} // namespace marvik
