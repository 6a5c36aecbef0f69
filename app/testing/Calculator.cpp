/*
 * Tries a fixed list of program names in order through a replaceable start function and stops at
 * the first that starts. An error thrown by Shell counts as a failed try, so the next name gets
 * its turn.
 */
#include "app/testing/Calculator.h"

#include "platform/base/Error.h"
#include "platform/forms/Shell.h"

namespace velmora {

namespace {

// The calculators of the common desktops, the most common first.
const char* const kCalculators[]
    = { "gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc" };

bool startWithShell(const QString& commandLine)
{
    try {
        platform::forms::Shell(commandLine);
        return true;
    } catch (const platform::base::Error&) {
        return false;
    }
}

ProgramStarter& installedStarter()
{
    // Built on first use, so it exists whenever a starter is set or read, even during static
    // initialisation.
    static ProgramStarter installed;
    return installed;
}

} // namespace

bool StartCalculator()
{
    const ProgramStarter start
        = installedStarter() ? installedStarter() : ProgramStarter(startWithShell);
    for (const char* calculator : kCalculators) {
        if (start(QString::fromLatin1(calculator)))
            return true;
    }
    return false;
}

void SetProgramStarter(ProgramStarter starter)
{
    installedStarter() = std::move(starter);
}

} // namespace velmora
