// Videos and background sounds in the control as a program creates it: each gets its player window
// from the control's player factory in the page's view, plays through Qt Multimedia where this
// machine and the file allow, and goes with its page and with the control.
#include "control/render/media/tests/MediaFiles.h"
#include "control/tests/container/ProgramFolderControl.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoSink>
#include <QVideoWidget>

#include <algorithm>
#include <chrono>
#include <iostream>

namespace marvik3test {
namespace {

using marvik::testing::Bytes;
using marvik::testing::SilentWave;
using marvik::testing::UncompressedAvi;
using platform::com::Variant;
using testsupport::ControlContainer;

class ControlMediaTest : public ProgramFolderControlTest {
protected:
    void SetUp() override
    {
        ProgramFolderControlTest::SetUp();
        const Bytes clip = UncompressedAvi(32, 24, 10);
        const Bytes tone = SilentWave(100);
        Write("clip.avi", clip);
        Write("tone.wav", tone);
        // Cut inside their RIFF headers: no device opens them, on any machine.
        Write("cut.avi", Bytes(clip.begin(), clip.begin() + 40));
        Write("cut.wav", Bytes(tone.begin(), tone.begin() + 20));
        writeFile("plain.htm", "<HTML><BODY>Nothing plays here.</BODY></HTML>");
    }

    void Write(const std::string& name, const Bytes& bytes)
    {
        marvik::testing::WriteFile((dir() / name).string(), bytes);
    }

    // The player windows among the view's own children.
    static std::vector<QWidget*> Players(QWidget* view)
    {
        std::vector<QWidget*> players;
        for (QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->windowTitle() == QLatin1String("QuillonPlayWnd"))
                players.push_back(child);
        }
        return players;
    }

    // Shows the page and waits for its player windows: the one when there is exactly one.
    QWidget* ShowWithPlayer(const std::string& name)
    {
        if (!Show(name))
            return nullptr;
        QWidget* view = TopView();
        if (!view || !ControlContainer::pumpUntil([&] { return !Players(view).empty(); }))
            return nullptr;
        RunPosted();
        const std::vector<QWidget*> players = Players(view);
        return players.size() == 1 ? players.front() : nullptr;
    }

    // Waits until the video widget has been handed a frame.
    static bool FrameArrives(QVideoWidget& video)
    {
        int frames = 0;
        const QMetaObject::Connection counting = QObject::connect(
            video.videoSink(), &QVideoSink::videoFrameChanged, [&frames] { ++frames; });
        const bool arrived
            = ControlContainer::pumpUntil([&] { return frames > 0; }, std::chrono::seconds(30));
        QObject::disconnect(counting);
        return arrived;
    }

    // What this machine can open, as the README says: a video where a media plugin is present, a
    // sound where there is an audio output as well.
    static bool MachinePlaysVideo() { return QMediaPlayer().isAvailable(); }
    static bool MachinePlaysSound()
    {
        return MachinePlaysVideo() && !QMediaDevices::audioOutputs().isEmpty();
    }
};

// The player window proves the factory was asked: without one the element has no window at all.
// A video that opens is placed over its IMG and shows its frames in a video widget; one that cannot
// (no plugin, or a file whose header does not read) keeps the window the player made, 1 x 1 at
// the view's corner, empty. A sound's window is outside the view, whatever becomes of its device.
TEST_F(ControlMediaTest, EachMediaObjectGetsOnePlayerWindowThatGoesWithItsPage)
{
    const bool videoPlays = MachinePlaysVideo();
    std::cout << "[ info ] this machine " << (videoPlays ? "opens" : "cannot open")
              << " videos and " << (MachinePlaysSound() ? "opens" : "cannot open") << " sounds"
              << std::endl;
    struct Case {
        const char* what;
        const char* html;
        bool video;
        bool opens; // for a video: shown in the window
    };
    const Case cases[] = {
        { "a video", "<IMG DYNSRC=\"clip.avi\" WIDTH=64 HEIGHT=48>", true, videoPlays },
        { "a video whose file does not read", "<IMG DYNSRC=\"cut.avi\" WIDTH=64 HEIGHT=48>", true,
            false },
        { "a sound", "<BGSOUND SRC=\"tone.wav\" LOOP=2>Listen.", false, false },
        { "a sound whose file does not read", "<BGSOUND SRC=\"cut.wav\" LOOP=2>Listen.", false,
            false },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string page = "media" + std::to_string(n++) + ".htm";
        writeFile(page, std::string("<HTML><BODY>") + c.html + "</BODY></HTML>");
        QPointer<QWidget> player = ShowWithPlayer(page);
        ASSERT_TRUE(player) << "one player window in the page's view";
        QPointer<QVideoWidget> video = player->findChild<QVideoWidget*>();
        if (!c.video) {
            EXPECT_EQ(player->geometry(), QRect(-2, -2, 1, 1));
            EXPECT_FALSE(video);
        } else if (c.opens) {
            ASSERT_TRUE(video);
            // Placed when the view paints the page.
            EXPECT_TRUE(ControlContainer::pumpUntil([&] {
                return player->size() == QSize(64, 48) && video->geometry() == QRect(0, 0, 64, 48);
            })) << "sized to the IMG, the video filling it";
            EXPECT_TRUE(FrameArrives(*video));
        } else {
            EXPECT_EQ(player->geometry(), QRect(0, 0, 1, 1));
            EXPECT_FALSE(video) << "nothing pretends to play";
        }
        EXPECT_TRUE(player->isVisibleTo(container.controlWindow()));

        // Left, the page keeps its players, hidden with its view; once the control lets go of the
        // page (on its timer), the players close and their windows go.
        ASSERT_TRUE(Show("plain.htm"));
        ASSERT_TRUE(player);
        EXPECT_FALSE(player->isVisibleTo(container.controlWindow()));
        EXPECT_EQ(Call(u"DismissPage", { Variant::textCp1252(Url(page)) }), 0);
        EXPECT_TRUE(ControlContainer::pumpUntil([&] { return player.isNull(); }));
        EXPECT_FALSE(video);
    }
}

// The fonts changed under a shown page read it again: its sound and its video get players anew,
// in place of those that went with the elements read before.
TEST_F(ControlMediaTest, APageReadAgainForNewFontsMakesItsPlayersAgain)
{
    writeFile("fonts.htm",
        "<HTML><BODY><BGSOUND SRC=\"tone.wav\"><P>Listen and watch.<IMG DYNSRC=\"clip.avi\" "
        "WIDTH=64 HEIGHT=48></BODY></HTML>");
    ASSERT_TRUE(Show("fonts.htm"));
    QWidget* view = TopView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(ControlContainer::pumpUntil([&] { return Players(view).size() == 2; }));
    for (const long zoom : { 150, 100 }) {
        SCOPED_TRACE(zoom);
        std::vector<QPointer<QWidget>> before;
        for (QWidget* player : Players(view))
            before.emplace_back(player);
        ASSERT_EQ(container.put(u"ImageZoomFactor", Variant::i4(zoom)), platform::com::S_OK);
        EXPECT_TRUE(ControlContainer::pumpUntil([&] {
            return std::all_of(before.begin(), before.end(), [](auto& p) { return p.isNull(); })
                && Players(view).size() == 2;
        })) << Players(view).size()
            << " player windows";
    }
}

TEST_F(ControlMediaTest, DestroyingTheControlWhileAVideoPlaysTearsItsPlayersDown)
{
    writeFile("playing.htm",
        "<HTML><BODY><BGSOUND SRC=\"tone.wav\" LOOP=INFINITE>"
        "<IMG DYNSRC=\"clip.avi\" WIDTH=64 HEIGHT=48 LOOP=INFINITE></BODY></HTML>");
    ASSERT_TRUE(Show("playing.htm"));
    QWidget* view = TopView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(ControlContainer::pumpUntil([&] { return Players(view).size() == 2; }));
    std::vector<QPointer<QWidget>> players;
    for (QWidget* player : Players(view))
        players.emplace_back(player);
    QPointer<QVideoWidget> video = view->findChild<QVideoWidget*>();
    if (MachinePlaysVideo()) {
        ASSERT_TRUE(video);
        ASSERT_TRUE(FrameArrives(*video));
    }

    container.destroy();
    RunPosted();
    EXPECT_FALSE(video);
    EXPECT_TRUE(std::all_of(players.begin(), players.end(), [](auto& p) { return p.isNull(); }));
    // What is left over once the process ends, LeakSanitizer reports.
}

} // namespace
} // namespace marvik3test
