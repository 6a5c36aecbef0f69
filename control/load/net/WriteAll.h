#pragma once

#include <string_view>

namespace marvik {

// Writes every byte to a file descriptor, going on after interruptions. False when a write fails
// or writes nothing (a full disk, a file-size limit); some bytes may have been written then.
bool WriteAll(int fd, std::string_view bytes);

} // namespace marvik
