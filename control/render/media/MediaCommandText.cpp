/*
 * Formats a command in two passes, measuring then writing, and splits one at whitespace.
 */
#include "control/render/media/MediaCommandText.h"

#include <cstdarg>
#include <cstdio>
#include <sstream>

namespace marvik {

std::string FormatCommand(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Measuring uses up the va_list it reads, so args is kept for the writing pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}

// Runs of whitespace give no empty words; a path with one space inside becomes two words.
std::vector<std::string> SplitCommand(const std::string& command)
{
    std::istringstream in(command);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace marvik
