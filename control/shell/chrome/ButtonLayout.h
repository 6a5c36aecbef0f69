#pragma once

#include "platform/base/Rect.h"

#include <cstdint>
#include <map>

namespace marvik {

// Where the title bar's buttons and its text go.
struct ButtonLayout {
    // By command id, for each button whose bit is set.
    std::map<int, platform::base::Rect> buttons;
    platform::base::Rect titleText;
};

inline constexpr int ButtonWidth = 22;
// After a group that shows a button the next one starts this much further right.
inline constexpr int ButtonGroupGap = 8;
// The movie button sits at the bar's right end.
inline constexpr int MovieButtonWidth = 66;
inline constexpr int MovieButtonOffset = 69;

// The button row of the title bar for the buttons whose bits of mask are set: the bar less 3
// pixels at top and bottom, the groups left to right from 3 pixels in, the movie button at the
// right end, and the title text between them.
ButtonLayout LayOutButtonRow(const platform::base::Rect& titleBar, std::uint32_t mask);

} // namespace marvik
