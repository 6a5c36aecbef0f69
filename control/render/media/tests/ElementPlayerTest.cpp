/*
 * Checks how image and sound elements create, drive and free their players, judged by the exact
 * commands that reach a recording backend. Each test builds elements, acts on them as the page
 * would, and compares what Take returns with the expected lines, in which Expand fills in the
 * window handles. Take also empties the log, so a bare call drops the setup commands and the next
 * comparison sees only later ones.
 */
#include "control/document/CImageElement.h"
#include "control/document/CSoundElement.h"
#include "control/render/media/tests/PlayerTesting.h"

#include <QMouseEvent>

#include <memory>
#include <thread>

namespace marvik::testing {
namespace {

using platform::base::Rect;

// Makes an AVI image element without a player; each test calls CreatePlayer itself, after
// scripting the backend's answers.
std::unique_ptr<CImageElement> Video(int loops, int startMouseOver = 0)
{
    auto video = std::make_unique<CImageElement>(ElementArgs { FontNormal, KindImage });
    video->sourceUrl = "clip.avi";
    video->loopCount = loops;
    video->startMouseOver = startMouseOver;
    return video;
}

// The players that the elements make through the real factory, driven as the page drives them.
TEST_F(PlayerTest, ElementsMakeAndDrivePlayers)
{
    // Must be set before CreatePlayer, which asks for the size while opening: "0 0 32 24" becomes
    // the extent 0, 0, 32, 24 expected below.
    backend->whereReply = "0 0 32 24";
    auto video = Video(2);
    EXPECT_EQ(video->CreatePlayer(factory, view, "/t/clip.avi", 5), 0);
    EXPECT_EQ(video->GetObjectExtent(), (Rect { 0, 0, 32, 24 }));
    auto* player = static_cast<CPlayWnd*>(video->GetPlayer());
    const auto handle = HandleOf(*player);
    // The alias contains the window handle, known only once the player exists, so the expected
    // lines carry <H> and are completed here.
    auto expand = [&](Log log) {
        for (std::string& line : log)
            line = Expand(line, handle);
        return log;
    };
    EXPECT_EQ(Take(),
        expand({ "open AVIVideo!/t/clip.avi alias MyAlias<H> style child parent <D> wait",
            "where MyAlias<H> source", "play MyAlias<H> from 0 to 1 wait" }));

    video->PlayLoops();
    // The loop count of 2 does not show in the command, which has no repeat. The comparison is
    // exact, so both blanks before notify count.
    EXPECT_EQ(Take(), expand({ "play MyAlias<H> from 0  notify" }));

    // Placed in the view: moved, fitted, shown and resumed; out of it: paused and hidden.
    video->PlacePlayer({ 20, 30, 52, 54 }, 400, 300);
    // The rect gives left, top, right and bottom: 52 - 20 = 32 and 54 - 30 = 24 are the size in
    // the put command and in the window's geometry.
    EXPECT_EQ(
        Take(), expand({ "put MyAlias<H> destination at 0 0 32 24 wait", "resume MyAlias<H>" }));
    EXPECT_TRUE(player->GetWindow()->isVisible());
    EXPECT_EQ(player->GetWindow()->geometry(), QRect(20, 30, 32, 24));
    // The bottom edge, -16, lies above the top of the view, so no part of the video shows and it
    // must pause.
    video->PlacePlayer({ 20, -40, 52, -16 }, 400, 300);
    EXPECT_EQ(Take(), expand({ "pause MyAlias<H> wait" }));
    EXPECT_FALSE(player->GetWindow()->isVisible());
    video->OnVisibilityChange(false); // a paint's resume, still out of view: one more resume
    EXPECT_EQ(Take(), expand({ "resume MyAlias<H>" }));

    // A sound plays at once.
    CSoundElement sound(ElementArgs { FontNormal, KindSound });
    // Even an endless sound is sent as a plain "notify" play, since its player repeats it on each
    // notification.
    sound.loopCount = -1;
    EXPECT_EQ(sound.CreatePlayer(factory, view, "/t/tune.wav", 6), 0);
    sound.PlayLoops();
    // A sound takes up no room on the page, so its extent stays empty.
    EXPECT_EQ(sound.GetObjectExtent(), Rect {});
    const auto soundHandle = HandleOf(*static_cast<CPlayWnd*>(sound.GetPlayer()));
    EXPECT_EQ(Take(),
        (Log { Expand("open /t/tune.wav alias UN<H> type waveaudio wait", soundHandle),
            Expand("play UN<H> from 0 notify", soundHandle) }));
}

TEST_F(PlayerTest, StartMouseOverWaitsForTheFirstMove)
{
    auto video = Video(1, 1);
    video->CreatePlayer(factory, view, "/t/clip.avi", 5);
    video->PlacePlayer({ 0, 0, 40, 30 }, 400, 300);
    Take();
    // With startMouseOver set, the request to play sends nothing until the mouse moves over the
    // window.
    video->PlayLoops();
    EXPECT_EQ(Take(), Log {});
    QWidget* window
        = video->GetPlayer() ? static_cast<CPlayWnd*>(video->GetPlayer())->GetWindow() : nullptr;
    ASSERT_NE(window, nullptr);
    // Two moves are sent but one play is expected: the second move must not start the video over.
    for (int i = 0; i < 2; ++i) {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), window->mapToGlobal(QPointF(3, 3)),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
    }
    Settle();
    EXPECT_EQ(Take(),
        Log { Expand("play MyAlias<H> from 0  notify",
            HandleOf(*static_cast<CPlayWnd*>(video->GetPlayer()))) });
}

TEST_F(PlayerTest, AFailedOpenLeavesThePageItsOwnSize)
{
    // Only open fails. The size reply is set all the same, so an extent of 32 by 24 would show
    // that the player had asked for it after the failure.
    backend->resultByVerb["open"] = MediaNoBackend;
    backend->whereReply = "0 0 32 24";
    auto video = Video(1);
    EXPECT_EQ(video->CreatePlayer(factory, view, "/t/clip.avi", 5), MediaNoBackend);
    video->PlayLoops();
    video->PlacePlayer({ 0, 0, 40, 30 }, 400, 300); // never placed
    EXPECT_EQ(video->GetObjectExtent(), Rect {});
    EXPECT_EQ(Take().size(), 1u); // the open command only
    // The window exists although the open failed, and it keeps its 1 by 1 size rather than the 40
    // by 30 of PlacePlayer.
    EXPECT_EQ(
        static_cast<CPlayWnd*>(video->GetPlayer())->GetWindow()->geometry(), QRect(0, 0, 1, 1));
}

// Under AddressSanitizer: whoever goes first, everything is freed once and nothing is used after.
TEST_F(PlayerTest, AnElementFreedOnAWorkerClosesItsPlayerOnTheWindowThread)
{
    auto video = Video(-1);
    video->CreatePlayer(factory, view, "/t/clip.avi", 5);
    video->PlayLoops();
    CSoundElement* sound = new CSoundElement(ElementArgs { FontNormal, KindSound });
    sound->CreatePlayer(factory, view, "/t/tune.wav", 6);
    sound->PlayLoops();
    // These pointers turn null when the windows are deleted, which is what the wait below looks
    // for.
    QPointer<QWidget> videoWindow = static_cast<CPlayWnd*>(video->GetPlayer())->GetWindow();
    QPointer<QWidget> soundWindow = static_cast<CPlayWnd*>(sound->GetPlayer())->GetWindow();
    // The handles are read now because the expected lines need them after both players are gone.
    const auto handle = HandleOf(*static_cast<CPlayWnd*>(video->GetPlayer()));
    const auto soundHandle = HandleOf(*static_cast<CPlayWnd*>(sound->GetPlayer()));
    Take();

    // Both elements die on the worker, while their windows belong to this thread and may be
    // destroyed only here.
    std::thread worker([&] {
        video.reset();
        delete sound;
    });
    // Closing waits until this thread handles events in processUntil, so the log is still empty
    // right after the join.
    worker.join();
    // Nothing ran on the worker.
    EXPECT_EQ(backend->log, Log {});
    ASSERT_TRUE(platform::win::test::processUntil([&] { return !videoWindow && !soundWindow; }));
    // The order matters: the video was freed first, and each device is stopped before it is
    // closed.
    EXPECT_EQ(Take(),
        (Log { Expand("stop MyAlias<H> hold wait", handle), Expand("close MyAlias<H> wait", handle),
            Expand("stop UN<H> wait", soundHandle), Expand("close UN<H> wait", soundHandle) }));
}

TEST_F(PlayerTest, AViewGoneBeforeItsElementLeavesAPlayerThatDoesNothing)
{
    auto video = Video(2);
    video->CreatePlayer(factory, view, "/t/clip.avi", 5);
    video->PlayLoops();
    auto* player = static_cast<CPlayWnd*>(video->GetPlayer());
    // Read while the window still exists, for the lines expected after the view has been deleted.
    const auto handle = HandleOf(*player);
    Take();
    delete view.data(); // a frame gone with its view; the cached page keeps its elements
    // Deleting the view takes the player's window with it, and that alone must stop and close the
    // device, with the element still alive.
    EXPECT_EQ(Take(),
        (Log { Expand("stop MyAlias<H> hold wait", handle),
            Expand("close MyAlias<H> wait", handle) }));
    EXPECT_FALSE(player->HasWindow());
    // The element keeps its player, so the page may go on calling it. Without a window none of
    // these calls may send a command, and the extent is empty again.
    video->PlayLoops();
    video->PlacePlayer({ 0, 0, 10, 10 }, 100, 100);
    video->OnVisibilityChange(true);
    video->OnVisibilityChange(false);
    video->OnPaletteChanged(nullptr);
    video->Close();
    EXPECT_EQ(video->GetObjectExtent(), Rect {});
    // The device was closed with the view, so freeing the element must not send a second stop or
    // close.
    video.reset();
    Settle();
    EXPECT_EQ(Take(), Log {});
}

} // namespace
} // namespace marvik::testing
