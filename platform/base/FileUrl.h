#pragma once

#include <string>
#include <string_view>

namespace platform::base {

// "file://" + the absolute path with "/" separators, percent-encoding what a URL cannot carry
// (blanks, "%", "#", "?", controls and bytes above 0x7F).
std::string fileUrlFromPath(std::string_view absolutePath);

// The path of a "file:" URL. Backslashes count as separators, any run of leading separators
// becomes one, percent escapes are decoded: "file:///C:\dir\x.htm" gives "/C:/dir/x.htm".
// A text that is no "file:" URL gives the empty text.
std::string pathFromFileUrl(std::string_view url);

} // namespace platform::base
