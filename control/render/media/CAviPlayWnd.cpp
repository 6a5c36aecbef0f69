/*
 * Drives one video through text commands to the media backend, addressed by an alias that Open
 * derives from the player's window. Open must succeed before playback commands are sent, and
 * pausing works only while loopCount is not 0. Counted loops run one by one: a successful
 * notification lowers loopCount and starts the next run, while endless play is left to the
 * device's repeat.
 */
#include "control/render/media/CAviPlayWnd.h"

#include "control/render/media/CPlayerWindow.h"

#include <QWidget>

#include <cstdio>

namespace marvik {

int CAviPlayWnd::Open(QWidget* parent, const std::string& path, int id)
{
    file = path;
    if (!CreatePlayerWindow(parent, id, { 0, 0, 1, 1 }))
        return lastResult = MediaNoWindow;
    // The window must exist first, as its handle makes the alias: handle 0x2A gives MyAlias2A. The
    // same handle is the parent of the video's own window.
    alias = FormatCommand("MyAlias%X", static_cast<unsigned>(WindowHandle()));
    const std::string device = FormatCommand(
        "%s alias %s style child parent %d", file.c_str(), alias.c_str(), WindowHandle());
    const int result = Send(FormatCommand("open AVIVideo!%s wait", device.c_str()));
    opened = result == MediaOk ? 1 : 0;
    if (!opened)
        return result;
    // Of the four numbers the third is the width and the fourth the height.
    std::string reply;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // A failed or malformed answer leaves the stored size as it was, 0 by 0 at first, and Open
    // still reports success.
    if (Send(FormatCommand("where %s source", alias.c_str()), true, &reply) == MediaOk
        && std::sscanf(reply.c_str(), "%d %d %d %d", &left, &top, &width, &height) == 4
        && width >= 0 && height >= 0) {
        sourceWidth = width;
        sourceHeight = height;
    }
    ShowFirstFrame();
    return result;
}

void CAviPlayWnd::ShowFirstFrame()
{
    Send(FormatCommand("play %s from 0 to 1 wait", alias.c_str()));
}

void CAviPlayWnd::Play(int loops)
{
    RememberFirstLoops(loops);
    loopCount = loops;
    if (!opened)
        return;
    while (pauseDepth > 0 && IsPlaying())
        Resume();
    pauseDepth = 0; // the play command below runs a paused device again
    Send(FormatCommand("play %s from 0 %s notify", alias.c_str(), loops < 0 ? "repeat" : ""));
}

void CAviPlayWnd::Pause()
{
    if (!opened || !IsPlaying())
        return;
    if (++pauseDepth == 1)
        Send(FormatCommand("pause %s wait", alias.c_str()));
}

void CAviPlayWnd::Resume()
{
    if (!opened || !IsPlaying())
        return;
    if (--pauseDepth > 0)
        return;
    // A Resume without a Pause takes the depth to -1; without this reset the next Pause would
    // reach only 0 and send nothing.
    pauseDepth = 0;
    Send(FormatCommand("resume %s", alias.c_str()));
}

void CAviPlayWnd::Stop()
{
    if (opened && IsPlaying())
        Send(FormatCommand("stop %s hold wait", alias.c_str()));
}

void CAviPlayWnd::Close()
{
    if (!opened)
        return;
    Stop();
    Send(FormatCommand("close %s wait", alias.c_str()));
    // Cleared last, because Stop sends nothing once this is 0. A repeated Close then returns at
    // once.
    opened = 0;
}

platform::base::Rect CAviPlayWnd::GetSourceRect() const
{
    return { 0, 0, sourceWidth, sourceHeight };
}

void CAviPlayWnd::OnPaletteChanged(QWidget* changedBy)
{
    if (opened && changedBy != GetWindow())
        Send(FormatCommand("realize %s background wait", alias.c_str()));
}

void CAviPlayWnd::OnSize(int width, int height)
{
    if (!opened)
        return;
    const std::string destination = FormatCommand("destination at 0 0 %d %d", width, height);
    Send(FormatCommand("put %s %s wait", alias.c_str(), destination.c_str()), false);
}

void CAviPlayWnd::OnNotify(unsigned code)
{
    if (code != MCI_NOTIFY_SUCCESSFUL || loopCount <= 0 || pauseDepth > 0)
        return;
    // Play(3) shows the video three times: the notifications take the count to 2, 1 and 0, and
    // Play gets what is left.
    if (--loopCount == 0)
        ShowFirstFrame(); // the video rests on its first frame
    else
        Play(loopCount);
}

void CAviPlayWnd::OnMouse(unsigned message, unsigned flags, int x, int y)
{
    if (mouseOverLoops != 0 && !IsPlaying())
        Play(mouseOverLoops);
    CPlayWnd::OnMouse(message, flags, x, y);
}

void CAviPlayWnd::OnVideoPressed(int, int)
{
    // The pause is tested first, since loopCount stays non-zero during it and IsPlaying is still
    // true.
    if (pauseDepth > 0)
        Resume();
    else if (IsPlaying())
        Pause();
    else
        Play(firstLoopCount);
}

} // namespace marvik
