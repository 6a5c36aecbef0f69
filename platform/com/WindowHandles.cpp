#include "platform/com/WindowHandles.h"

#include "platform/com/HandleTable.h"

#include <QWidget>

namespace platform::com {

OLE_HANDLE windowHandle(QWidget* widget)
{
    if (!widget)
        return 0;
    if (OLE_HANDLE known = HandleTable::find(HandleKind::Window, widget))
        return known;
    const OLE_HANDLE handle = HandleTable::add(HandleKind::Window, widget);
    if (handle) {
        // A window layer may drop the handle earlier, while the widget is taken apart; by now the
        // number may name another widget, which keeps it.
        QObject::connect(widget, &QObject::destroyed, [handle, widget] {
            if (HandleTable::lookup(HandleKind::Window, handle) == widget)
                HandleTable::remove(HandleKind::Window, handle);
        });
    }
    return handle;
}

QWidget* widgetFromHandle(OLE_HANDLE handle)
{
    return static_cast<QWidget*>(HandleTable::lookup(HandleKind::Window, handle));
}

} // namespace platform::com
