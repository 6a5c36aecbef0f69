/*
 * Builds one private copy of the program folder per process, with a registry file of its own, and
 * prepares each test to run on it. The copy is made on the first call for its folder and deleted
 * when the process ends. Setup runs the base fixture, then points the environment variables into
 * the copy, then names the copy as the program's folder; teardown starts with the base again. The
 * waiting helpers turn the event loop on the calling thread, so posted work is delivered while a
 * test waits.
 */
#include "app/tests/ControlFixture.h"

#include "app/core/Databases.h"
#include "app/core/HtmlControl.h"
#include "app/core/TestState.h"
#include "app/core/modLibrary.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/com/Registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The copy: what the program reads beside itself, without the program and the module, and a
// registry of its own that names the build's module.
fs::path makeProgramCopy()
{
    std::string pattern = (fs::temp_directory_path() / "velmora.XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string itself. An empty path is this
    // function's sign of failure, which setUpWith checks.
    if (!mkdtemp(pattern.data()))
        return {};
    const fs::path copy = fs::path(pattern) / "Velmora program \u00E9";
    fs::create_directories(copy);
    for (const fs::directory_entry& entry : fs::directory_iterator(SAMPLE_PROGRAM_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() || name.ends_with(".mdb") || name.ends_with(".ico"))
            fs::copy(entry.path(), copy / name, fs::copy_options::recursive);
    }
    QProcess comreg;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(platform::com::Registry::kEnvironmentVariable),
        QString::fromStdString((copy / "com-registry.json").string()));
    // The variable goes to the tool's process alone; this process gets it in setUpWith.
    comreg.setProcessEnvironment(environment);
    comreg.start(QStringLiteral(COMREG_TOOL), { QStringLiteral(MARVIK3_MODULE) });
    if (!comreg.waitForFinished(30000) || comreg.exitCode() != 0)
        return {};
    return copy;
}

struct ProgramCopy {
    fs::path folder = makeProgramCopy();
    ~ProgramCopy()
    {
        // The parent is the temporary directory itself, so the printed PDF beside the copy goes
        // too.
        if (!folder.empty())
            fs::remove_all(folder.parent_path());
    }
};

} // namespace

const fs::path& ControlTest::folder()
{
    // A failed copy is kept as an empty path and not tried again.
    static ProgramCopy copy;
    return copy.folder;
}

QString ControlTest::pdfPath()
{
    return QString::fromStdString((folder().parent_path() / "printed.pdf").string());
}

void ControlTest::setUpWith(Viewer viewer)
{
    FormsTest::SetUp();
    viewer_ = viewer;
    ASSERT_FALSE(folder().empty()) << "the program folder could not be copied and registered";
    // Set again for every test, because a test may point the variable at another registry.
    setenv(
        platform::com::Registry::kEnvironmentVariable, (folder() / "com-registry.json").c_str(), 1);
    setenv(platform::base::PrintToPdfVariable, pdfPath().toLocal8Bit().constData(), 1);
    if (viewer == Viewer::Fake) {
        fake_ = std::make_unique<testsupport::FakeControlRegistration>(FAKE_CONTROL_MODULE);
        ASSERT_EQ(fake_->result(), platform::com::S_OK);
    }
    platform::base::setProgramFolder(folder());
}

void ControlTest::TearDown()
{
    // The base teardown comes first, while the fake registration and the program folder are still
    // in place.
    FormsTest::TearDown();
    fake_.reset();
    velmora::SetPageLoadTimeLimit({});
    platform::base::setProgramFolder({});
    fs::remove(pdfPath().toStdString());
    fs::remove(folder() / "temp.html");
}

bool ControlTest::waitFor(const std::function<bool()>& condition, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns at once. A
    // condition that is always false makes this a plain pause.
    while (!condition()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

bool ControlTest::showsPicture(QWidget* window, const fs::path& picture)
{
    const QImage image(QString::fromStdString(picture.string()));
    if (image.isNull())
        return false;
    // The mask drops the alpha byte, so picture and screenshot compare by colour alone.
    const QRgb colour = image.pixel(image.width() / 2, image.height() / 2) & 0xffffff;
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if ((shot.pixel(x, y) & 0xffffff) == colour)
                return true;
        }
    }
    return false;
}

bool ControlTest::waitLoaded(velmora::HtmlControl& control, int limitMs)
{
    if (!waitFor([&] { return control.LoadStatus() == velmora::PageIsLoaded; }, limitMs))
        return false;
    // The control puts a page that has loaded on display with the status message its load posts
    // as it ends.
    waitFor([] { return false; }, 30);
    return true;
}

void ProgramOnControlTest::SetUp()
{
    ControlTest::SetUp();
    // The state is shared by the whole process, so what an earlier test left is replaced.
    velmora::testState() = velmora::TestState {};
    velmora::ClearSelections(velmora::testState());
    ASSERT_TRUE(velmora::OpenDatabases());
}

void ProgramOnControlTest::TearDown()
{
    ControlTest::TearDown();
    velmora::CloseDatabases();
}
