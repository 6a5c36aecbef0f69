/*
 * Turns a picture file into a cursor handle, reporting a failed load as 0.
 */
#include "platform/forms/LoadCursorFromFile.h"

#include "platform/base/Error.h"
#include "platform/com/CursorHandles.h"
#include "platform/forms/Picture.h"

#include <QCursor>

namespace platform::forms {

com::OLE_HANDLE LoadCursorFromFile(const QString& path)
{
    Picture picture;
    try {
        picture = LoadPicture(path);
    } catch (const base::Error&) {
        return 0;
    }
    // An empty path loads as an empty picture without an error.
    if (picture.isNull())
        return 0;
    return com::cursorHandle(picture.cursor());
}

} // namespace platform::forms
