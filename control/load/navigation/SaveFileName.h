#pragma once

#include <string>
#include <string_view>

namespace marvik {

// The last segment of a URL's path ("/" and "\" both separate); empty when the path is empty or
// ends in a separator.
std::string FileNameFromUrl(std::string_view url);

// The highest number that MakeSaveFileName puts into a name to make it unique.
inline constexpr int LastSaveNumber = 9998;

// The name a URL is saved under: its file name ("Default.htm" when it has none) with the given
// extension (".txt"), or with its own, or ".htm". With makeUnique, a name that something in
// directory (the current directory when empty) already has is numbered: "Default1.htm",
// "Default2.htm" and on up to lastNumber; the empty name when all of them are taken, so that a
// save never overwrites or writes through what is there, a dangling link included.
std::string MakeSaveFileName(std::string_view url, bool makeUnique, std::string_view extension,
    const std::string& directory, int lastNumber = LastSaveNumber);

} // namespace marvik
