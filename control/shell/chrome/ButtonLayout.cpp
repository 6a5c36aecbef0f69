/*
 * Places the title bar's buttons from left to right in fixed groups, puts the movie button at the
 * right end and gives the title text what remains. A button takes part only when its command is in
 * the button table and its bit is set in the mask. One x position runs through all the groups, so
 * each button's place depends on those shown before it.
 */
#include "control/shell/chrome/ButtonLayout.h"

#include "control/shell/chrome/ControlFrame.h"
#include "control/shell/chrome/TitleButtonTable.h"

#include <algorithm>
#include <array>
#include <vector>

namespace marvik {

namespace {

const std::array<std::vector<int>, 5> Groups { {
    { OpenFileCommand, NavigateToUrlCommand },
    { CopySelectionCommand, PrintPageCommand, SaveAsFileCommand },
    { HomePageCommand, PreviousPageCommand, NextPageCommand },
    { OpenFavoriteCommand, SaveFavoriteCommand, ReloadStopCommand },
    { FindTextCommand, PageInfoCommand, HistoryListCommand },
} };

bool Shown(int command, std::uint32_t mask)
{
    const TitleButtonInfo* button = FindTitleButton(command);
    return button && (mask & button->mask) != 0;
}

} // namespace

ButtonLayout LayOutButtonRow(const platform::base::Rect& titleBar, std::uint32_t mask)
{
    ButtonLayout layout;
    const int top = titleBar.top + ButtonRowInset;
    const int bottom = std::max(top, titleBar.bottom - ButtonRowInset);
    int x = titleBar.left + ButtonRowInset;
    for (const std::vector<int>& group : Groups) {
        bool any = false;
        for (const int command : group) {
            if (!Shown(command, mask))
                continue;
            // With an inset of 3, a first group showing one button fills 3 to 25, and the next
            // group starts at 33.
            layout.buttons[command] = { x, top, x + ButtonWidth, bottom };
            x += ButtonWidth;
            any = true;
        }
        if (any)
            x += ButtonGroupGap;
    }
    layout.titleText = titleBar;
    // The limits here and at the movie button keep the text's right side from falling left of its
    // left side on a narrow bar.
    layout.titleText.left = std::min(titleBar.right, x + TitleTextGap);
    if (Shown(MovieCommand, mask)) {
        // On a bar ending at 400 the button runs from 331 to 397.
        const int left = titleBar.right - MovieButtonOffset;
        layout.buttons[MovieCommand] = { left, top, left + MovieButtonWidth, bottom };
        layout.titleText.right = std::max(layout.titleText.left, left - TitleTextGap);
    }
    return layout;
}

} // namespace marvik
