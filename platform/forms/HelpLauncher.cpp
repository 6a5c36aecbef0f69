#include "platform/forms/HelpLauncher.h"

#include "platform/forms/FormsRuntime.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform::forms {
namespace {

// The desktop's viewer for the file's kind; it has no notion of a context, so it opens the start.
class DesktopHelpLauncher : public HelpLauncher {
public:
    void open(Form* /*form*/, const QString& file, int /*command*/, int /*context*/) override
    {
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    }
};

} // namespace

void setHelpLauncher(HelpLauncher* launcher)
{
    FormsRuntime::instance().helpLauncher = launcher;
}

void HtmlHelp(Form* form, const QString& file, int command, int context)
{
    static DesktopHelpLauncher desktop;
    HelpLauncher* launcher = FormsRuntime::instance().helpLauncher;
    (launcher ? *launcher : desktop).open(form, file, command, context);
}

} // namespace platform::forms
