/*
 * Stores a widget's control id as a dynamic Qt property on the widget itself, which childById
 * reads back to find a child, and maps points between widgets by way of global screen coordinates.
 */
#include "platform/win/ControlIds.h"

#include <QPoint>
#include <QVariant>
#include <QWidget>

namespace platform::win {
namespace {

constexpr const char* kControlId = "platform.win.controlId";

} // namespace

int controlId(const QWidget* widget)
{
    return widget ? widget->property(kControlId).toInt() : 0;
}

void setControlId(QWidget* widget, int id)
{
    // Qt removes a dynamic property that is set to an invalid QVariant, so id 0 leaves nothing
    // behind.
    if (widget)
        widget->setProperty(kControlId, id ? QVariant(id) : QVariant());
}

QWidget* childById(const QWidget* parent, int id)
{
    // Widgets without an id read as 0, so a search for 0 would match the first of them.
    if (!parent || id == 0)
        return nullptr;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && controlId(widget) == id)
            return widget;
    }
    return nullptr;
}

QPoint mapPoint(const QWidget* from, const QWidget* to, const QPoint& point)
{
    const QPoint onScreen = from ? from->mapToGlobal(point) : point;
    return to ? to->mapFromGlobal(onScreen) : onScreen;
}

} // namespace platform::win
