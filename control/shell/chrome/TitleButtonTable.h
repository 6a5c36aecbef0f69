#pragma once

#include <cstdint>
#include <span>

namespace marvik {

// The title bar's commands: the fifteen buttons' and the ISINDEX search line's.
enum TitleCommand : int {
    ReloadStopCommand = 400,
    PreviousPageCommand = 401,
    NextPageCommand = 402,
    HomePageCommand = 403,
    SaveAsFileCommand = 404,
    OpenFileCommand = 405,
    HistoryListCommand = 406,
    PageInfoCommand = 407,
    MovieCommand = 408,
    NavigateToUrlCommand = 409,
    PrintPageCommand = 410,
    OpenFavoriteCommand = 411,
    SaveFavoriteCommand = 412,
    CopySelectionCommand = 413,
    FindTextCommand = 414,
    IndexSearchCommand = 120,
};

// One title-bar button: its bit of ButtonMask, its command (also the id of its text and its
// control id) and the bitmaps of its faces; 0 where it has no disabled face.
struct TitleButtonInfo {
    std::uint32_t mask;
    int command;
    int normal;
    int pressed;
    int disabled;
};

// The fifteen buttons.
std::span<const TitleButtonInfo> TitleButtons();
// The button of the command; null for any other id.
const TitleButtonInfo* FindTitleButton(int command);

// The bits of ButtonMask that stand for buttons (the title text's bit is not one of them).
inline constexpr std::uint32_t AllButtonsMask = 0xFBFF;

// The faces the busy animation shows: Reload/Stop while a load runs (first and second half of
// each second, and pressed), while a loaded page waits to be shown, and the movie button's four
// pictures with its pressed face.
inline constexpr int LoadingFaces[3] = { 208, 223, 209 };
inline constexpr int WaitingFaces[3] = { 230, 231, 232 };
inline constexpr int MovieFaces[5] = { 310, 311, 364, 365, 365 };
inline constexpr int MoviePressedFace = 309;

} // namespace marvik
