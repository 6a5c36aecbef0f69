#pragma once

#include <QString>

#include <functional>

// The desktop calculator that the question form's Calculator button starts.
namespace velmora {

// Starts the first calculator of a short list of desktop calculators that starts at all; false when
// none does.
bool StartCalculator();

// What starts a program from its command line, true when it started: Shell by default. Tests put
// their own in place; an empty one restores Shell.
using ProgramStarter = std::function<bool(const QString& commandLine)>;
void SetProgramStarter(ProgramStarter starter);

} // namespace velmora
