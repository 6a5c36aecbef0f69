#pragma once

namespace platform::win {

// The tab rule of tabbed text without tab stops of its own: a stop every 8 average character
// widths from the tab origin, and a tab moves to the first stop right of where it stands (a tab on
// a stop moves a whole step). Measuring, hit testing and drawing all go through it.
int tabStepOf(int averageCharWidth);
int nextTabStop(int x, int origin, int step);

} // namespace platform::win
