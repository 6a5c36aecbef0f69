/*
 * Forwards both calls to the printer it refers to and keeps no state.
 */
#include "platform/forms/PrinterSurface.h"

#include "platform/forms/Printer.h"

namespace platform::forms {

QPainter& PrinterSurface::painter()
{
    return printer_.pagePainter();
}

QPaintDevice& PrinterSurface::device()
{
    return printer_.jobDevice();
}

} // namespace platform::forms
