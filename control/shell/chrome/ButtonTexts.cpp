/*
 * Finds a title-bar button's text by its command id less 400, so the order of the array ties each
 * text to its command.
 */
#include "control/shell/chrome/ButtonTexts.h"

#include <array>

namespace marvik {

namespace {

constexpr int FirstCommand = 400;
constexpr std::array<const char*, 15> Texts {
    "Reload/Stop", // 400
    "Previous Page",
    "Next Page",
    "Go To Home Page",
    "Save As File",
    "Open File", // 405
    "History List",
    "Page Info",
    "Reload/Stop", // the movie button
    "Navigate To URL",
    "Print Page", // 410
    "Open Favorite",
    "Save Favorite",
    "Copy Selection",
    "Find Text In Page",
};

} // namespace

std::string ButtonText(int commandId)
{
    const int index = commandId - FirstCommand;
    // Checked before the cast to unsigned: 399 gives -1 and 415 gives 15, one past the last text.
    if (index < 0 || index >= static_cast<int>(Texts.size()))
        return {};
    return Texts[static_cast<std::size_t>(index)];
}

} // namespace marvik
