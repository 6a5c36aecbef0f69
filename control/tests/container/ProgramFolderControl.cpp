#include "control/tests/container/ProgramFolderControl.h"

#include "platform/base/FileUrl.h"
#include "platform/com/LateBound.h"
#include "platform/com/Registry.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

// Qt Multimedia, which the control's players use, keeps two things until the process ends, which
// LeakSanitizer would count against these tests: its audio device service's PulseAudio context of
// a failed connection (no sound server), and the backing store that a video window without a
// graphics backend paints into. The full stacks of allocations let the second be told by the
// window that made it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libpulse.so\nleak:QVideoWindow::event\n";
}

extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

namespace marvik3test {

using namespace platform::com;
using testsupport::ControlContainer;

void ProgramFolderControlTest::SetUp()
{
    TempDirTest::SetUp();
    const std::filesystem::path registry
        = std::filesystem::path(PROGRAM_FOLDER) / "com-registry.json";
    ASSERT_TRUE(std::filesystem::exists(registry)) << registry;
    setenv(Registry::kEnvironmentVariable, registry.c_str(), 1);
    ControlContainer::Setup setup;
    setup.progId = u"Tessaly.QuillonPro";
    setup.connectEvents = [this](SinkDispatch& sink) { log.attach(sink); };
    ASSERT_EQ(container.create(setup), S_OK) << container.failure();
}

void ProgramFolderControlTest::TearDown()
{
    container.destroy();
    // The players' windows and the players go on the window thread once the pages are gone.
    RunPosted();
    unsetenv(Registry::kEnvironmentVariable);
    TempDirTest::TearDown();
}

std::string ProgramFolderControlTest::Url(const std::string& name) const
{
    return platform::base::fileUrlFromPath((dir() / name).string());
}

bool ProgramFolderControlTest::Show(const std::string& name)
{
    const std::string url = Url(name);
    log.clear();
    if (FAILED(container.put(u"PageURL", Variant::textCp1252(url))))
        return false;
    return ControlContainer::pumpUntil([&] {
        const std::vector<std::string> shown = log.texts("PageShowing");
        return std::find(shown.begin(), shown.end(), "PageShowing " + url + " 0") != shown.end()
            && container.getNumber(u"LoadStatus") == 0;
    });
}

long ProgramFolderControlTest::Call(std::u16string_view member, std::vector<Variant> arguments)
{
    Variant result;
    if (FAILED(invokeMethodByName(container.dispatch(), member, std::move(arguments), &result))
        || result.vt != VT_I4)
        return -1;
    return result.lVal;
}

std::vector<QWidget*> ProgramFolderControlTest::ShownViews() const
{
    std::vector<QWidget*> views;
    QWidget* window = container.controlWindow();
    if (!window)
        return views;
    for (QWidget* view : window->findChildren<QWidget*>(QStringLiteral("QuillonPageWnd"))) {
        if (view->isVisibleTo(window))
            views.push_back(view);
    }
    return views;
}

QWidget* ProgramFolderControlTest::TopView() const
{
    for (QWidget* view : ShownViews()) {
        if (view->parentWidget() == container.controlWindow())
            return view;
    }
    return nullptr;
}

std::optional<ProgramFolderControlTest::LinkSpot> ProgramFolderControlTest::FindLink(
    long page, long offset, const std::string& href)
{
    const std::string over = "HyperlinkTransition " + href + " 1";
    std::optional<LinkSpot> found;
    // A frame page is laid out once its frameset has placed it.
    ControlContainer::pumpUntil([&] {
        const long x
            = Call(u"GetHorizontalPosInLayout", { Variant::i4(page), Variant::i4(offset) });
        const long y = Call(u"GetVerticalPosInLayout", { Variant::i4(page), Variant::i4(offset) });
        if (x < 0 || y < 0)
            return false;
        const QPoint at(x + 2, y + 2);
        for (QWidget* view : ShownViews()) {
            log.clear();
            Mouse(view, QEvent::MouseMove, at);
            RunPosted();
            const std::vector<std::string> hovers = log.texts("HyperlinkTransition");
            if (std::find(hovers.begin(), hovers.end(), over) != hovers.end()) {
                found = LinkSpot { view, at };
                return true;
            }
        }
        return false;
    });
    return found;
}

void ProgramFolderControlTest::Mouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void ProgramFolderControlTest::RunPosted()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace marvik3test
