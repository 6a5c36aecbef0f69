/*
 * Carries the program from its start routine through the event loop to its end. Application holds
 * no data: the title, the loaded forms, the ended flag and the release list live in the single
 * FormsRuntime, which the free functions End and DoEvents use as well.
 */
#include "platform/forms/Application.h"

#include "platform/base/Error.h"
#include "platform/base/ProgramFolder.h"
#include "platform/forms/FormsRuntime.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace platform::forms {

Application App;

QString Application::Path() const
{
    return QString::fromStdString(base::programFolder().string());
}

QString Application::Title() const
{
    const auto& title = FormsRuntime::instance().title;
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

void Application::setTitle(const QString& title)
{
    FormsRuntime::instance().title = title;
}

int Application::Run(const std::function<void()>& startRoutine)
{
    auto& runtime = FormsRuntime::instance();
    // The program ends with its last loaded form, not with its last visible window.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Errors of the start routine are shown to the user and go no further, so forms it loaded
    // before failing still get their event loop below. A standard exception without a number is
    // shown as 51.
    try {
        startRoutine();
    } catch (const base::Error& error) {
        runtime.showError(error.number(), QString::fromStdString(error.description()));
    } catch (const std::exception& error) {
        runtime.showError(51, QString::fromLocal8Bit(error.what()));
    }
    int code = 0;
    // Qt ignores a quit requested before exec starts, so a program that has already ended must not
    // enter the loop.
    if (!runtime.ended && !runtime.loaded.empty())
        code = QCoreApplication::exec();
    // Forms taken away at the end are destroyed before the application object goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

void Application::OnEnd(std::function<void()> release)
{
    FormsRuntime::instance().releaseOnEnd.push_back(std::move(release));
}

bool Application::Ended() const
{
    return FormsRuntime::instance().ended;
}

void Application::setQuitAction(std::function<void()> quit)
{
    FormsRuntime::instance().quitAction = std::move(quit);
}

// The registered releases are dropped without being run; title and quit action stay as they are.
void Application::resetAfterEnd()
{
    auto& runtime = FormsRuntime::instance();
    runtime.ended = false;
    runtime.releaseOnEnd.clear();
}

void End()
{
    FormsRuntime::instance().endProgram();
}

int DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Counted after the events ran, since their handlers may load or unload forms.
    return static_cast<int>(FormsRuntime::instance().loaded.size());
}

} // namespace platform::forms
