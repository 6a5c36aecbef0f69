#pragma once

#include <optional>
#include <string>

namespace marvik {

class CUrl;

// The local path that a "file:" URL names: its path with percent escapes decoded, the leading "/"
// kept. None when a decoded NUL would end the name early, so that the system would open another
// file than the URL names.
std::optional<std::string> FilePathFromUrl(const CUrl& url);

// Opens a regular file for reading; -1 for anything else (a directory, a FIFO, a device). Nothing
// but a regular file is opened at all, and the descriptor is checked again in case the name
// changed meanwhile. It stays non-blocking: a FIFO put there instead does not wait for a writer,
// and a system file that would wait for data fails its read instead.
int OpenRegularFile(const std::string& name);

} // namespace marvik
