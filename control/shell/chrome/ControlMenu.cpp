/*
 * Lays out the pop-up menu as a fixed sequence in which the state changes enabled flags alone, so
 * items keep their positions. An entry written {} keeps id 0 and acts as a separator.
 */
#include "control/shell/chrome/ControlMenu.h"

namespace marvik {

std::vector<ControlMenuItem> ControlMenuItems(const ControlMenuState& state)
{
    return {
        { MenuSelectAll, "Select &All", state.topPageHasText },
        {},
        { MenuCopyLink, "Copy &Link", state.linkUnderPointer },
        { MenuCopySelection, "&Copy Selection", state.selection },
        { MenuCopyPageUrl, "Copy Page &URL", !state.unloadedInternalPage },
        {},
        { MenuFind, "&Find...", true },
        {},
        { MenuSaveImage, "Save Image...", state.loadedImageUnderPointer },
    };
}

} // namespace marvik
