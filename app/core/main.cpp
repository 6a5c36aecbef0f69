#include "app/core/Messages.h"
#include "app/core/modLibrary.h"
#include "platform/forms/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::forms::App.setTitle(velmora::AppTitle());
    bool started = true;
    const int status = platform::forms::App.Run([&started] { started = velmora::Main(); });
    // The databases could not be opened: the reason was shown, and the process reports failure.
    return started ? status : 1;
}
