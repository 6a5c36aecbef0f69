#pragma once

#include <QString>

namespace platform::forms {

class Form;

// Opens help files. The real launcher opens the file with the desktop's viewer for its kind; tests
// install one that records the calls.
class HelpLauncher {
public:
    virtual ~HelpLauncher() = default;
    // file: the help file's path; command and context as the program passes them (15 and 1 open
    // the help at context 1). The result is not reported: a failed help call is ignored.
    virtual void open(Form* form, const QString& file, int command, int context) = 0;
};

// Installs the launcher (not owned); null restores the real one.
void setHelpLauncher(HelpLauncher* launcher);

// Opens a help file for a form through the installed launcher.
void HtmlHelp(Form* form, const QString& file, int command, int context);

} // namespace platform::forms
