/*
 * Plays a sound through text commands and does the looping itself. Each successful end reaches
 * OnNotify, which plays again or closes the device. While opened is 0, Play, Stop and Close send
 * nothing.
 */
#include "control/render/media/CWavPlayWnd.h"

#include "control/render/media/CPlayerWindow.h"

namespace marvik {

int CWavPlayWnd::Open(QWidget* parent, const std::string& path, int id)
{
    file = path;
    if (parent && !window)
        CreatePlayerWindow(parent, id, { -2, -2, -1, -1 });
    if (!window)
        return lastResult = MediaNoWindow;
    alias = FormatCommand("UN%X", static_cast<unsigned>(WindowHandle()));
    const std::string device
        = FormatCommand("%s alias %s type waveaudio", file.c_str(), alias.c_str());
    const int result = Send(FormatCommand("open %s wait", device.c_str()));
    opened = result == MediaOk ? 1 : 0;
    return result;
}

void CWavPlayWnd::Play(int loops)
{
    RememberFirstLoops(loops);
    loopCount = loops;
    if (opened)
        Send(FormatCommand("play %s from 0 notify", alias.c_str()));
}

void CWavPlayWnd::Resume()
{
    // A device still open is left alone: opening its alias again would fail and lose it.
    if (opened)
        return;
    // With a null parent no window is made: if the window has gone, Open gives MediaNoWindow and
    // the Play after it sends nothing.
    Open(nullptr, file, firstLoopCount);
    Play(firstLoopCount);
}

void CWavPlayWnd::Stop()
{
    if (opened && IsPlaying())
        Send(FormatCommand("stop %s wait", alias.c_str()));
}

void CWavPlayWnd::Close()
{
    if (!opened)
        return;
    Stop();
    Send(FormatCommand("close %s wait", alias.c_str()));
    opened = 0;
}

void CWavPlayWnd::OnNotify(unsigned code)
{
    if (code != MCI_NOTIFY_SUCCESSFUL || loopCount == 0 || pauseDepth > 0)
        return;
    if (loopCount == -1) {
        Play(-1);
        return;
    }
    // A count of 2 becomes 1 at the first end and the sound plays again; the second end makes it 0
    // and closes the device.
    if (--loopCount == 0)
        Close();
    else
        Play(loopCount);
}

} // namespace marvik
