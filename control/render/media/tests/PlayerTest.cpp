/*
 * Checks the video and sound players by the exact command strings they send to a recording
 * backend. The fixture's view, backend and log are shared by the players of a test, so a Take()
 * before the step of interest throws away what opening sent, and the next Take() holds just that
 * step's commands. End() plays the part of the device finishing a playback and delivers the
 * notification that makes a player send its next command. Expected lines carry placeholders
 * because a window's handle, and with it the alias, is known only once Open() has made the window.
 */
#include "control/render/media/CAviPlayWnd.h"
#include "control/render/media/CWavPlayWnd.h"
#include "control/render/media/tests/PlayerTesting.h"

#include <QTest>

#include <functional>

namespace marvik::testing {
namespace {

using platform::base::Rect;

// The space in the name shows that the path goes into the open command as it is, without quotes.
constexpr const char* kVideo = "/media/clip one.avi";
constexpr const char* kSound = "/media/tune.wav";

// Each use of the device, as the players word it for their window's handle (<H> in hexadecimal,
// <D> in decimal) and the file.
TEST_F(PlayerTest, CommandsAreWordedExactly)
{
    CAviPlayWnd video(backend);
    CWavPlayWnd sound(backend);
    struct Step {
        const char* use;
        std::function<void()> action;
        Log expected;
    };
    // The steps share one player and depend on their order: the resume needs the pause before it,
    // and the close comes last because the others need an open device.
    const Step videoSteps[] = {
        { "open, size, first frame", [&] { EXPECT_EQ(video.Open(view, kVideo, 7), 0); },
            { "open AVIVideo!/media/clip one.avi alias MyAlias<H> style child parent <D> wait",
                "where MyAlias<H> source", "play MyAlias<H> from 0 to 1 wait" } },
        { "play once (empty second word)", [&] { video.Play(1); },
            { "play MyAlias<H> from 0  notify" } },
        { "pause", [&] { video.Pause(); }, { "pause MyAlias<H> wait" } },
        { "resume", [&] { video.Resume(); }, { "resume MyAlias<H>" } },
        { "play endlessly", [&] { video.Play(-1); }, { "play MyAlias<H> from 0 repeat notify" } },
        { "fit to the window",
            [&] {
                // The rectangle is left, top, right, bottom, so the size is 45 - 5 = 40 by 36 - 6
                // = 30. The destination starts at 0 0 because it is relative to the player's own
                // window, not to the view.
                video.MoveWindow({ 5, 6, 45, 36 });
            },
            { "put MyAlias<H> destination at 0 0 40 30 wait" } },
        { "palette changed by the view", [&] { video.OnPaletteChanged(view); },
            { "realize MyAlias<H> background wait" } },
        { "palette changed by the player", [&] { video.OnPaletteChanged(video.GetWindow()); }, {} },
        { "close: stop, close", [&] { video.Close(); },
            { "stop MyAlias<H> hold wait", "close MyAlias<H> wait" } },
    };
    for (const Step& s : videoSteps) {
        s.action();
        // Read after the action, since the first step creates the window and HandleOf() gives 0
        // without one. For the close step this also means that the window has to outlive Close(),
        // or the expected alias would not match.
        const auto handle = HandleOf(video);
        Log expected;
        for (const std::string& line : s.expected)
            expected.push_back(Expand(line, handle));
        // Every command names the player's window to notify but the fit.
        for (std::size_t i = 0; i < backend->notifyWindows.size(); ++i)
            EXPECT_EQ(backend->notifyWindows[i], backend->log[i].rfind("put ", 0) ? handle : 0);
        // Take() has to follow the loop above, because it empties both the log and notifyWindows,
        // which the loop pairs by index.
        EXPECT_EQ(Take(), expected) << s.use;
    }

    // Play(2) sends a single play command without a count: the player itself counts the loops and
    // sends the second play when the first one ends.
    const Step soundSteps[] = {
        { "open", [&] { EXPECT_EQ(sound.Open(view, kSound, 8), 0); },
            { "open /media/tune.wav alias UN<H> type waveaudio wait" } },
        { "play", [&] { sound.Play(2); }, { "play UN<H> from 0 notify" } },
        { "close: stop, close", [&] { sound.Close(); }, { "stop UN<H> wait", "close UN<H> wait" } },
    };
    for (const Step& s : soundSteps) {
        s.action();
        Log expected;
        for (const std::string& line : s.expected)
            expected.push_back(Expand(line, HandleOf(sound)));
        EXPECT_EQ(Take(), expected) << s.use;
    }
}

TEST_F(PlayerTest, WindowsAreTitledAndPlacedAtFirstOutOfTheWay)
{
    CAviPlayWnd video(backend);
    CWavPlayWnd sound(backend);
    video.Open(view, kVideo, 7);
    sound.Open(view, kSound, 8);
    auto* videoWindow = static_cast<platform::win::Window*>(video.GetWindow());
    auto* soundWindow = static_cast<platform::win::Window*>(sound.GetWindow());
    EXPECT_EQ(videoWindow->windowTitle(), "QuillonPlayWnd");
    EXPECT_EQ(soundWindow->windowTitle(), "QuillonPlayWnd");
    // The video begins as one pixel in the view's corner, while the sound's rectangle lies wholly
    // at negative coordinates, outside the view's area. Both still count as visible below.
    EXPECT_EQ(videoWindow->rectInParent(), (Rect { 0, 0, 1, 1 }));
    EXPECT_EQ(soundWindow->rectInParent(), (Rect { -2, -2, -1, -1 }));
    EXPECT_EQ(videoWindow->controlId(), 7);
    EXPECT_EQ(soundWindow->controlId(), 8);
    EXPECT_TRUE(videoWindow->isVisible() && soundWindow->isVisible());
    EXPECT_EQ(videoWindow->parentWidget(), view.data());

    // Without a parent there is no window, and nothing is sent.
    CAviPlayWnd orphan(backend);
    // Drops the commands of the two opens above, so that an empty log afterwards speaks for the
    // orphan alone.
    Take();
    EXPECT_EQ(orphan.Open(nullptr, kVideo, 1), MediaNoWindow);
    EXPECT_FALSE(orphan.HasWindow());
    EXPECT_EQ(Take(), Log {});
}

TEST_F(PlayerTest, VideoLoopsPlayAgainAndRestOnTheFirstFrame)
{
    CAviPlayWnd video(backend);
    video.Open(view, kVideo, 1);
    const std::string alias = video.GetAlias();
    // The log is taken by value, so the placeholders are replaced in a copy that is then returned.
    auto expand = [&](Log log) {
        for (std::string& line : log)
            line = Expand(line, HandleOf(video));
        return log;
    };
    Take();

    // Twice, then the first frame.
    video.Play(2);
    // This end sends the second play. The next one uses up the count and sends the play from 0 to
    // 1, which has no "notify".
    EXPECT_TRUE(End(alias));
    EXPECT_TRUE(End(alias));
    EXPECT_FALSE(End(alias)); // nothing pending: the first frame asks for no notification
    EXPECT_EQ(Take(),
        expand({ "play MyAlias<H> from 0  notify", "play MyAlias<H> from 0  notify",
            "play MyAlias<H> from 0 to 1 wait" }));

    // Endless: one play command, with "repeat"; an end changes nothing.
    video.Play(-1);
    End(alias);
    EXPECT_EQ(Take(), expand({ "play MyAlias<H> from 0 repeat notify" }));

    // Two pauses need two resumes; an end while paused is not counted.
    video.Play(3);
    video.Pause();
    video.Pause();
    // Two pauses are outstanding and this takes back one, so nothing is sent and the video still
    // counts as paused when the end arrives. Of the three loops asked for, no second play goes
    // out.
    video.Resume();
    End(alias);
    EXPECT_EQ(Take(), expand({ "play MyAlias<H> from 0  notify", "pause MyAlias<H> wait" }));
    video.Resume();
    EXPECT_EQ(Take(), expand({ "resume MyAlias<H>" }));

    // Playing again while paused resumes first.
    video.Pause();
    video.Pause();
    // Two pauses are outstanding, yet a single resume goes out before the play.
    video.Play(1);
    EXPECT_EQ(Take(),
        expand({ "pause MyAlias<H> wait", "resume MyAlias<H>", "play MyAlias<H> from 0  notify" }));
}

TEST_F(PlayerTest, SoundLoopsAndItsLastEndClosesIt)
{
    struct Case {
        int loops;
        // How many playbacks are ended; each End() must find one pending.
        int ends;
        Log expected;
    };
    // A sound has no "repeat" word, so even endless play is a new play command after each end:
    // with -1 and two ends, three plays are sent and no close. With 3 loops, the first two ends
    // send a play and the third sends the close.
    const Case cases[] = {
        { 1, 1, { "play UN<H> from 0 notify", "close UN<H> wait" } },
        { 3, 3,
            { "play UN<H> from 0 notify", "play UN<H> from 0 notify", "play UN<H> from 0 notify",
                "close UN<H> wait" } },
        { -1, 2,
            { "play UN<H> from 0 notify", "play UN<H> from 0 notify",
                "play UN<H> from 0 notify" } },
    };
    for (const Case& c : cases) {
        CWavPlayWnd sound(backend);
        sound.Open(view, kSound, 1);
        // Drops the open command, along with anything the previous case's player sent while it was
        // destroyed.
        Take();
        sound.Play(c.loops);
        for (int i = 0; i < c.ends; ++i)
            EXPECT_TRUE(End(sound.GetAlias())) << c.loops << " end " << i;
        Log expected;
        for (const std::string& line : c.expected)
            expected.push_back(Expand(line, HandleOf(sound)));
        EXPECT_EQ(Take(), expected) << c.loops;
        // A counted sound has closed itself by now; the endless one is still open.
        EXPECT_EQ(sound.IsOpen(), c.loops < 0);
    }
}

TEST_F(PlayerTest, SoundPauseClosesAndResumePlaysFromTheStart)
{
    CWavPlayWnd sound(backend);
    sound.Open(view, kSound, 4);
    sound.Play(2);
    // A resume of a sound still open leaves the device alone: opening it again would fail.
    sound.Resume();
    Take();
    sound.Pause();
    EXPECT_FALSE(sound.IsOpen());
    // The player has kept the file name and its window, so it opens the same file under the same
    // alias and plays from 0 instead of from where it was paused.
    sound.Resume();
    EXPECT_TRUE(sound.IsOpen());
    const auto handle = HandleOf(sound);
    EXPECT_EQ(Take(),
        (Log { Expand("stop UN<H> wait", handle), Expand("close UN<H> wait", handle),
            Expand("open /media/tune.wav alias UN<H> type waveaudio wait", handle),
            Expand("play UN<H> from 0 notify", handle) }));
    // The window stays the same.
    EXPECT_EQ(static_cast<platform::win::Window*>(sound.GetWindow())->controlId(), 4);
}

TEST_F(PlayerTest, AFailedOpenSkipsEveryLaterCommand)
{
    // Makes commands that begin with "open" return this error.
    backend->resultByVerb["open"] = MediaUnreadableFile;
    CAviPlayWnd video(backend);
    CWavPlayWnd sound(backend);
    EXPECT_EQ(video.Open(view, kVideo, 1), MediaUnreadableFile);
    EXPECT_EQ(sound.Open(view, kSound, 2), MediaUnreadableFile);
    for (CPlayWnd* player : { static_cast<CPlayWnd*>(&video), static_cast<CPlayWnd*>(&sound) }) {
        // Arms the start by mouse, so that the move further down would start the video if it were
        // open.
        player->SetMouseOverLoops(2);
        player->Play(2);
        player->Pause();
        player->Resume();
        player->Stop();
        player->MoveWindow({ 0, 0, 30, 20 });
        player->OnPaletteChanged(view);
        player->Close();
        EXPECT_FALSE(player->IsOpen());
        EXPECT_EQ(player->GetSourceRect(), Rect {});
    }
    QWidget* videoWindow = video.GetWindow();
    QTest::mouseMove(videoWindow, { 3, 3 });
    QTest::mouseClick(videoWindow, Qt::LeftButton, {}, { 3, 3 });
    Settle();
    // The sound's resume opened again, and failed again.
    const Log log = Take();
    // One open from each player and one from the sound's Resume() in the loop. No "where" or
    // first-frame play follows the video's failed open.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].rfind("open AVIVideo!", 0), 0u);
    EXPECT_EQ(log[1].rfind("open /media/tune.wav", 0), 0u);
    EXPECT_EQ(log[2], log[1]);
}

TEST_F(PlayerTest, TheVideoFitsItsWindowAndReportsItsSourceSize)
{
    // Has to be set before Open(), which sends the "where" command that this answers.
    backend->whereReply = "0 0 160 120";
    CAviPlayWnd video(backend);
    video.Open(view, kVideo, 1);
    EXPECT_EQ(video.GetSourceRect(), (Rect { 0, 0, 160, 120 }));
    Take();
    video.MoveWindow({ 10, 20, 90, 80 });
    EXPECT_EQ(
        Take(), Log { Expand("put MyAlias<H> destination at 0 0 80 60 wait", HandleOf(video)) });
    // The stand-in video window follows the command.
    EXPECT_EQ(backend->VideoWidget(video.GetAlias())->size(), QSize(80, 60));

    // A reply that is not four numbers leaves the size at 0 × 0.
    for (const char* reply : { "", "0 0 160", "0 0 -5 7", "a b c d" }) {
        // The third reply does have four numbers, but the negative one makes the whole reply count
        // for nothing: the 7 is not kept either.
        backend->whereReply = reply;
        CAviPlayWnd other(backend);
        other.Open(view, kVideo, 2);
        EXPECT_EQ(other.GetSourceRect(), Rect {}) << reply;
    }
}

TEST_F(PlayerTest, ADestroyedWindowClosesItsDevice)
{
    struct Case {
        const char* how;
        std::function<void(platform::win::Window*)> destroy;
    };
    const Case cases[] = {
        // Destroy handlers run, parent before children.
        { "view destroyed", [](platform::win::Window* w) { w->destroyWindow(); } },
        // Qt deletes the children with their parent; no destroy handler runs.
        { "view deleted", [](platform::win::Window* w) { delete w; } },
    };
    for (const Case& c : cases) {
        // A window of its own inside the view, so that the view itself survives both cases and
        // TearDown() can still destroy it.
        auto* parent = new platform::win::Window(view);
        CAviPlayWnd video(backend);
        CWavPlayWnd sound(backend);
        video.Open(parent, kVideo, 1);
        sound.Open(parent, kSound, 2);
        // Only the video is playing when the parent goes, so its device gets a stop before the
        // close, while the sound's gets just a close.
        video.Play(1);
        // Both handles must be read before the windows are gone, as HandleOf() would give 0
        // afterwards.
        const auto videoHandle = HandleOf(video);
        const auto soundHandle = HandleOf(sound);
        Take();
        c.destroy(parent);
        Settle();
        Log log = Take();
        // Sorting leaves open which player closes first. It also puts "close" before "stop", so
        // the expected list is in alphabetical order, not in the order of sending.
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log,
            (Log { Expand("close MyAlias<H> wait", videoHandle),
                Expand("close UN<H> wait", soundHandle),
                Expand("stop MyAlias<H> hold wait", videoHandle) }))
            << c.how;
        EXPECT_FALSE(video.HasWindow() || video.IsOpen() || sound.HasWindow()) << c.how;
        // The players live on and send nothing.
        video.Play(1);
        // Unlike after a failed open, this does not try to open again, because there is no window
        // left.
        sound.Resume();
        video.MoveWindow({ 0, 0, 5, 5 });
        EXPECT_EQ(Take(), Log {}) << c.how;
    }
}

TEST_F(PlayerTest, MouseInputReachesTheViewAtTheSamePoint)
{
    CAviPlayWnd video(backend);
    video.Open(view, kVideo, 1);
    video.MoveWindow({ 100, 60, 164, 108 });
    QWidget* widget = backend->VideoWidget(video.GetAlias());
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->size(), QSize(64, 48));

    // The window's corner is at 100,60 in the view, so 10,12 here becomes 110,72 there. QTest
    // sends a press and a release; the view gets both for the left button but only the press for
    // the right one.
    QTest::mouseClick(widget, Qt::LeftButton, {}, { 10, 12 });
    QTest::mouseClick(widget, Qt::RightButton, {}, { 11, 13 });
    QTest::mouseClick(widget, Qt::MiddleButton, {}, { 11, 13 }); // not forwarded
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 30), widget->mapToGlobal(QPointF(20, 30)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    Settle();
    // The view's points are the screen points of the presses.
    const QPoint press = view->mapFromGlobal(widget->mapToGlobal(QPoint(10, 12)));
    EXPECT_EQ(press, QPoint(110, 72));
    EXPECT_EQ(view->mouse, (Log { "ldown 110,72", "lup 110,72", "rdown 111,73", "move 120,90" }));
}

TEST_F(PlayerTest, AClickPausesResumesOrPlaysTheVideoAgain)
{
    CAviPlayWnd video(backend);
    video.Open(view, kVideo, 1);
    video.MoveWindow({ 0, 0, 40, 30 });
    const std::string alias = video.GetAlias();
    QWidget* widget = backend->VideoWidget(alias);
    // Settle() is part of the click, because mouse messages are posted and act only once they are
    // delivered.
    auto click = [&] {
        QTest::mouseClick(widget, Qt::LeftButton, {}, { 5, 5 });
        Settle();
    };
    auto expand = [&](const char* line) { return Expand(line, HandleOf(video)); };
    video.Play(2);
    Take();
    click();
    EXPECT_EQ(Take(), Log { expand("pause MyAlias<H> wait") });
    click();
    EXPECT_EQ(Take(), Log { expand("resume MyAlias<H>") });
    End(alias);
    End(alias);
    Take();
    // Stopped on its first frame: a click plays it with its first loop count, twice again.
    click();
    // The end is what reveals the loop count: the click alone would send the same play for one
    // loop or two.
    End(alias);
    EXPECT_EQ(Take(),
        (Log {
            expand("play MyAlias<H> from 0  notify"), expand("play MyAlias<H> from 0  notify") }));
    // A press on the player's own window, outside the video, is no click on the video.
    widget->resize(20, 30);
    // Ends the second loop, so the video rests on its first frame, the state in which a click on
    // it would send a play. The window is 40 wide and the video now 20, so x = 30 below is beside
    // the video.
    End(alias);
    Take();
    QTest::mouseClick(video.GetWindow(), Qt::LeftButton, {}, { 30, 5 });
    Settle();
    EXPECT_EQ(Take(), Log {});
}

TEST_F(PlayerTest, AMoveOverTheVideoStartsItOnceWhenAsked)
{
    CAviPlayWnd video(backend);
    video.Open(view, kVideo, 1);
    video.MoveWindow({ 0, 0, 40, 30 });
    video.SetMouseOverLoops(1);
    Take();
    // Sends the move straight to the player's own window, with no button held.
    auto moveOver = [&] {
        QMouseEvent move(QEvent::MouseMove, QPointF(4, 4),
            video.GetWindow()->mapToGlobal(QPointF(4, 4)), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(video.GetWindow(), &move);
        Settle();
    };
    moveOver();
    moveOver();
    EXPECT_EQ(Take(), Log { Expand("play MyAlias<H> from 0  notify", HandleOf(video)) });
    // Once it has played, the next move starts it again.
    End(video.GetAlias());
    // Drops the first-frame play that the end has just sent.
    Take();
    moveOver();
    EXPECT_EQ(Take(), Log { Expand("play MyAlias<H> from 0  notify", HandleOf(video)) });
}

} // namespace
} // namespace marvik::testing
