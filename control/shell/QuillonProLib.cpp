#include "control/shell/QuillonProLib.h"

#include "control/shell/QuillonIds.h"
#include "platform/com/TypeLibrary.h"

namespace marvik {

const platform::com::TypeLibrary& quillonProLib()
{
    static const platform::com::TypeLibrary library = [] {
        platform::com::TypeLibrary made;
        made.name = "QuillonProLib";
        made.libid = LIBID_QuillonProLib;
        made.majorVersion = 1;
        made.minorVersion = 0;
        made.help = "Quillon Pro 3.1 Browser Control (Norvan)";
        return made;
    }();
    return library;
}

} // namespace marvik
