#pragma once

#include <string>
#include <string_view>

// Internet shortcut files (".url"): the favourites write them, and navigation follows one when it
// is asked to open it. The file holds the 8-bit text
//
//     [InternetShortcut]
//     URL=<the URL>
//
// with CR LF after each line. Files read back come from the disk and are hostile input.
namespace marvik {

// Creates the file at path (replacing one that is there) and writes the shortcut. False when the
// file cannot be created or written in full; a regular file left half-written is removed then.
bool WriteUrlShortcut(std::string_view url, const std::string& path);

// The URL inside the shortcut file that a "file:" URL names, whose path ends in ".url" in any
// case; empty for any other URL, for a name that is no regular file (a FIFO is never waited on),
// and for a file whose second line is not a "URL=" line. Bare CR and bare LF end lines too.
std::string ReadUrlShortcut(std::string_view url);

} // namespace marvik
