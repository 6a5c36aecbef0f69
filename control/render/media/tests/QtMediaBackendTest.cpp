#include "control/render/media/CAviPlayWnd.h"
#include "control/render/media/CQtMediaBackend.h"
#include "control/render/media/CWavPlayWnd.h"
#include "control/render/media/tests/MediaFiles.h"
#include "control/render/media/tests/PlayerTesting.h"

#include <QDir>
#include <QMediaPlayer>
#include <QTest>
#include <QVideoWidget>

#include <algorithm>
#include <iostream>

// Qt Multimedia keeps two things until the process ends, which LeakSanitizer would count against
// these tests: its audio device service's PulseAudio context of a failed connection (no sound
// server), and the backing store that a video window without a graphics backend paints into.
// The full stacks of allocations let the second be told by the window that made it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libpulse.so\nleak:QVideoWindow::event\n";
}

extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

namespace marvik::testing {
namespace {

using platform::base::Rect;

// The Qt backend, with every command and its result written down.
class LoggingQtBackend : public IMediaBackend {
public:
    int SendString(const std::string& command, std::string& reply,
        platform::com::OLE_HANDLE notifyWindow) override
    {
        const int result = qt.SendString(command, reply, notifyWindow);
        log.push_back(command.substr(0, command.find(' ')) + " " + std::to_string(result));
        return result;
    }
    int Count(const std::string& entry) const
    {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    CQtMediaBackend qt;
    Log log;
};

class QtMediaBackendTest : public PlayerTest {
protected:
    std::string Path(const char* name) const
    {
        return QDir::temp().filePath(QString::fromLatin1(name)).toStdString();
    }

    std::shared_ptr<LoggingQtBackend> qt = std::make_shared<LoggingQtBackend>();
};

TEST_F(QtMediaBackendTest, TheVideoOpensWithItsHeaderSizeAndPlaysToItsEnd)
{
    const Bytes clip = UncompressedAvi(32, 24, 10);
    const std::string file = WriteFile(Path("clip.avi"), clip);
    const std::size_t mainHeader
        = std::search(clip.begin(), clip.end(), "avih", "avih" + 4) - clip.begin();
    const std::string cut
        = WriteFile(Path("cut.avi"), Bytes(clip.begin(), clip.begin() + mainHeader + 20));

    // Wherever a media backend exists, the header gives the size at once.
    const bool backendExists = QMediaPlayer().isAvailable();
    // No command runs the event loop: what is posted before them waits.
    {
        CAviPlayWnd probe(qt);
        bool posted = false;
        QMetaObject::invokeMethod(
            qApp, [&] { posted = true; }, Qt::QueuedConnection);
        probe.Open(view, file, 3);
        probe.Play(-1);
        probe.Pause();
        probe.Resume();
        probe.MoveWindow({ 10, 20, 74, 68 });
        probe.Close();
        EXPECT_FALSE(posted);
        Settle();
        EXPECT_TRUE(posted);
    }
    qt->log.clear();
    CAviPlayWnd video(qt);
    const int opened = video.Open(view, file, 1);
    video.MoveWindow({ 10, 20, 74, 68 });
    std::cout << "[ info ] media backend " << (backendExists ? "present" : "absent")
              << ", video open " << opened << std::endl;
    if (!backendExists) {
        EXPECT_EQ(opened, MediaNoBackend);
        EXPECT_EQ(video.GetSourceRect(), Rect {});
    } else {
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(video.GetSourceRect(), (Rect { 0, 0, 32, 24 }));
    }
    CAviPlayWnd cutVideo(qt);
    EXPECT_EQ(cutVideo.Open(view, cut, 2), MediaUnreadableFile);
    if (!backendExists)
        return;

    // The video widget fills the window; a click on it reaches the view at the same point and
    // pauses the video.
    auto* widget = video.GetWindow()->findChild<QVideoWidget*>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), QRect(0, 0, 64, 48));
    video.Play(1);
    QTest::mouseClick(widget, Qt::LeftButton, {}, { 6, 7 });
    Settle();
    EXPECT_EQ(view->mouse, (Log { "ldown 16,27", "lup 16,27" }));
    EXPECT_EQ(qt->Count("pause 0"), 1);

    // Resumed, it ends with a notification and rests on its first frame.
    QTest::mouseClick(widget, Qt::LeftButton, {}, { 6, 7 });
    ASSERT_TRUE(platform::win::test::processUntil([&] { return qt->Count("play 0") == 3; }, 30000))
        << "no end of the video came";
    video.Close();
    EXPECT_EQ(qt->log.back(), "close 0");
}

TEST_F(QtMediaBackendTest, TheSoundPlaysToItsEndOrFailsToOpen)
{
    const std::string file = WriteFile(Path("silence.wav"), SilentWave(100));
    CWavPlayWnd sound(qt);
    const int opened = sound.Open(view, file, 1);
    if (opened == MediaOk) {
        std::cout << "[ info ] this machine plays the WAV" << std::endl;
        sound.Play(1);
        // The successful end of its one loop closes the device.
        ASSERT_TRUE(platform::win::test::processUntil([&] { return !sound.IsOpen(); }, 30000))
            << "no end of the sound came";
        EXPECT_EQ(qt->log, (Log { "open 0", "play 0", "close 0" }));
        return;
    }
    std::cout << "[ info ] this machine cannot play the WAV: open fails with " << opened
              << std::endl;
    EXPECT_TRUE(opened == MediaNoBackend || opened == MediaNoAudioOutput) << opened;
    sound.Play(1);
    sound.Stop();
    sound.Close();
    EXPECT_FALSE(sound.IsOpen());
    EXPECT_EQ(qt->log, (Log { "open " + std::to_string(opened) }));
}

// Commands the backend does not know, or for devices it does not have, fail.
TEST_F(QtMediaBackendTest, OnlyThePlayersCommandsAreUnderstood)
{
    const std::string file = WriteFile(Path("clip.avi"), UncompressedAvi(32, 24, 2));
    const std::string wave = WriteFile(Path("silence.wav"), SilentWave(10));
    CQtMediaBackend backend;
    std::string reply;
    const auto parent = view->handle();
    struct Case {
        std::string command;
        int expected;
    };
    const Case cases[] = {
        { "", MediaUnrecognizedCommand },
        { "play", MediaUnrecognizedCommand },
        { "play nobody from 0 notify", MediaUnknownAlias },
        { "open " + file + " alias a", MediaUnrecognizedCommand },
        { "open AVIVideo!" + file + " alias a style child parent 0 wait", MediaNoParentWindow },
        { "open AVIVideo!" + wave + " alias a style child parent " + std::to_string(parent)
                + " wait",
            MediaUnreadableFile },
        { "open " + file + " alias s type waveaudio wait", MediaUnreadableFile },
        { "open AVIVideo!/no/such.avi alias a style child parent " + std::to_string(parent)
                + " wait",
            MediaUnreadableFile },
    };
    for (const Case& c : cases)
        EXPECT_EQ(backend.SendString(c.command, reply, 0), c.expected) << c.command;
    if (!QMediaPlayer().isAvailable())
        return;
    ASSERT_EQ(backend.SendString("open AVIVideo!" + file + " alias v style child parent "
                      + std::to_string(parent) + " wait",
                  reply, 0),
        MediaOk);
    const Case known[] = {
        { "open AVIVideo!" + file + " alias v style child parent " + std::to_string(parent)
                + " wait",
            MediaAliasInUse },
        { "where v source", MediaOk },
        { "play v from 0 to 2 wait", MediaUnrecognizedCommand },
        { "seek v to start", MediaUnrecognizedCommand },
        { "put v destination at 0 0 -4 4 wait", MediaUnrecognizedCommand },
        { "put v destination at 0 0 40 30 wait", MediaOk },
        { "realize v background wait", MediaOk },
        { "stop v wait", MediaUnrecognizedCommand }, // a video stops with "hold"
        { "close v wait", MediaOk },
        { "where v source", MediaUnknownAlias },
    };
    for (const Case& c : known)
        EXPECT_EQ(backend.SendString(c.command, reply, 0), c.expected) << c.command;
}

} // namespace
} // namespace marvik::testing
