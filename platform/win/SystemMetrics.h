#pragma once

#include "platform/com/ComTypes.h"

// The system's metrics and colours as the viewer's layout and painting read them: the classic
// values at 96 dots per inch, fixed, so that pages lay out alike on every machine.
namespace platform::win {

inline constexpr int SM_CXVSCROLL = 2; // width of a vertical scroll bar
inline constexpr int SM_CYHSCROLL = 3; // height of a horizontal scroll bar
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYVSCROLL = 20; // height of a vertical scroll bar's arrow
inline constexpr int SM_CXEDGE = 45; // a three-dimensional edge
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXMENUCHECK = 71; // a check box's box
inline constexpr int SM_CYMENUCHECK = 72;

// The metric in pixels; 0 for an index the table does not hold.
int systemMetrics(int index);

inline constexpr int COLOR_HIGHLIGHT = 13; // selected text's background
inline constexpr int COLOR_HIGHLIGHTTEXT = 14; // selected text
inline constexpr int COLOR_INFOBK = 24; // tool tips' background

// The system colour as 0x00BBGGRR, from the classic scheme that OleTranslateColor uses for
// system-colour OLE colours; 0 for an index the scheme does not hold.
com::COLORREF sysColor(int index);

} // namespace platform::win
