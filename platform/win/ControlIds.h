#pragma once

class QPoint;
class QWidget;

namespace platform::win {

// Control ids and point mapping for every widget that stands for a window: our Window and the Qt
// widgets that stand for the platform's controls (form fields, buttons), which get their handle
// from platform::com::windowHandle like any window.

// 0 when the widget has none; setting 0 takes it away (a window being destroyed has none).
int controlId(const QWidget* widget);
void setControlId(QWidget* widget, int id);
// The first direct child of parent with that control id; null for 0.
QWidget* childById(const QWidget* parent, int id);

// A point in from's client area as a point in to's; a null window stands for the screen.
QPoint mapPoint(const QWidget* from, const QWidget* to, const QPoint& point);

} // namespace platform::win
