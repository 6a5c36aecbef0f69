#pragma once

#include <QString>

namespace platform::forms {

// Starts another program (its path and arguments, separated by blanks) without waiting for it and
// returns its process id. Throws platform::base::Error 53 "File not found" when it cannot start.
long Shell(const QString& commandLine);

} // namespace platform::forms
