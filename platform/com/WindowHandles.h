#pragma once

#include "platform/com/ComTypes.h"

class QWidget;

namespace platform::com {

// The 32-bit handle of a widget, made on first use and dropped from the handle table when the
// widget is destroyed; 0 for null.
OLE_HANDLE windowHandle(QWidget* widget);
// The widget behind a window handle, or null (also once the widget is gone).
QWidget* widgetFromHandle(OLE_HANDLE handle);

} // namespace platform::com
