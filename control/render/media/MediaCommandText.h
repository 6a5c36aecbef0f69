#pragma once

#include <string>
#include <vector>

namespace marvik {

// The text of media commands: printf-style formatting for the players, and the words of a
// command for the backends.
std::string FormatCommand(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::vector<std::string> SplitCommand(const std::string& command);

} // namespace marvik
