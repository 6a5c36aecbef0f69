#pragma once

#include "platform/com/ComTypes.h"

#include <QString>

namespace platform::forms {

// A cursor from a cursor file (LoadPicture, with the file's hot spot) as a 32-bit cursor handle
// (platform/com/CursorHandles.h) that a control's cursor property takes; 0 when the file is
// missing or holds no picture. The handle stays valid until the program ends.
com::OLE_HANDLE LoadCursorFromFile(const QString& path);

} // namespace platform::forms
