#pragma once

#include <string>
#include <vector>

namespace marvik {

// The commands of the control's pop-up menu over a page.
inline constexpr int MenuCopyLink = 32781;
inline constexpr int MenuCopySelection = 32782;
inline constexpr int MenuCopyPageUrl = 32783;
inline constexpr int MenuFind = 32784;
inline constexpr int MenuSelectAll = 32785;
inline constexpr int MenuSaveImage = 32786;
// Two ids of the menu's resource that no item carries any more; they do nothing.
inline constexpr int MenuUnused1 = 32787;
inline constexpr int MenuUnused2 = 32788;

// One entry of the menu: a command with its text (an "&" marks the mnemonic) and whether it can
// be chosen, or a separator (id 0, no text).
struct ControlMenuItem {
    int id = 0;
    std::string text;
    bool enabled = false;

    bool operator==(const ControlMenuItem&) const = default;
};

// What the items' enabled states depend on, taken from the menu's view when it opens.
struct ControlMenuState {
    bool topPageHasText = false;
    bool linkUnderPointer = false;
    bool selection = false;
    // An internal or command page of the control whose load is not over has no URL to copy.
    bool unloadedInternalPage = false;
    bool loadedImageUnderPointer = false;
};

// The menu's items in their order, separators included.
std::vector<ControlMenuItem> ControlMenuItems(const ControlMenuState& state);

} // namespace marvik
