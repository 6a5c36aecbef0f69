#pragma once

class QPoint;
class QWidget;

// The pointer: where it is, what is under it, and which window holds the mouse capture.
namespace platform::win {

// The pointer's position on the screen.
QPoint cursorPos();
// The innermost visible widget of the program at a point on the screen; null over none.
QWidget* windowFromPoint(const QPoint& screen);

// While a window holds the capture, every mouse event of the program's windows goes to it, in its
// client coordinates, wherever the pointer is; it holds it until it releases it, another window
// takes it, or it is destroyed. The window must be visible.
void setCapture(QWidget* window);
// Releases the capture of whichever window holds it.
void releaseCapture();
// The window that holds the capture, or null.
QWidget* captureWindow();

} // namespace platform::win
