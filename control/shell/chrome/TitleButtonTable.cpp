/*
 * Keeps the title-bar buttons in one constant table, handed out whole as a span or searched by
 * command. Both functions give views of static storage, so callers may hold on to the results and
 * release nothing.
 */
#include "control/shell/chrome/TitleButtonTable.h"

#include <array>

namespace marvik {

namespace {

// Rows are sorted neither by mask nor by command. Their masks must stay distinct and together
// equal AllButtonsMask, 0xFBFF, which leaves out bit 0x0400.
constexpr std::array<TitleButtonInfo, 15> Buttons { {
    { 0x0080, ReloadStopCommand, 210, 211, 356 },
    { 0x0040, NextPageCommand, 214, 215, 355 },
    { 0x0020, PreviousPageCommand, 212, 213, 350 },
    { 0x0001, HomePageCommand, 216, 217, 358 },
    { 0x0010, SaveAsFileCommand, 219, 220, 359 },
    { 0x0008, PageInfoCommand, 226, 227, 351 },
    { 0x0002, OpenFileCommand, 224, 225, 0 },
    { 0x0004, HistoryListCommand, 228, 229, 0 },
    { 0x0800, PrintPageCommand, 345, 344, 0 },
    { 0x1000, OpenFavoriteCommand, 347, 346, 0 },
    { 0x2000, SaveFavoriteCommand, 349, 348, 0 },
    { 0x0100, MovieCommand, 312, 309, 0 },
    { 0x0200, NavigateToUrlCommand, 314, 313, 0 },
    { 0x4000, CopySelectionCommand, 367, 368, 369 },
    { 0x8000, FindTextCommand, 361, 362, 366 },
} };

} // namespace

std::span<const TitleButtonInfo> TitleButtons()
{
    return Buttons;
}

const TitleButtonInfo* FindTitleButton(int command)
{
    // IndexSearchCommand (120) has no row, so it ends in null.
    for (const TitleButtonInfo& button : Buttons) {
        if (button.command == command)
            return &button;
    }
    return nullptr;
}

} // namespace marvik
