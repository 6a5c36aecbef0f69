/*
 * Splits the command line into words, starts the first as a detached program with the rest as its
 * arguments, and raises error 5 when there are no words.
 */
#include "platform/forms/Shell.h"

#include "platform/base/Error.h"

#include <QProcess>

namespace platform::forms {

long Shell(const QString& commandLine)
{
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        throw base::Error(5, "Invalid procedure call or argument");
    const QString program = words.takeFirst();
    qint64 pid = 0;
    if (!QProcess::startDetached(program, words, QString(), &pid))
        throw base::Error(53, "File not found");
    return static_cast<long>(pid);
}

} // namespace platform::forms
