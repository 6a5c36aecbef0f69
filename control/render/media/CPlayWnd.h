#pragma once

#include "control/document/IMediaPlayer.h"
#include "control/render/media/IMediaBackend.h"
#include "control/render/media/MediaCommandText.h"

#include <QPointer>

#include <memory>
#include <string>

namespace marvik {

class CPlayerWindow;

// What the video and sound players share: the device state, a window of their own in the page
// view, and the commands they send to the media backend, each with its result code kept.
//
// The player holds its window through a guarded pointer: the window may go with the page view
// while the element that owns the player lives on (a cached page whose frame is gone). The
// window's going closes an open device; from then on the player skips every command.
//
// Window thread only, except DestroyLater, which any thread may call.
class CPlayWnd : public IMediaPlayer {
public:
    explicit CPlayWnd(std::shared_ptr<IMediaBackend> backend);
    virtual ~CPlayWnd();
    CPlayWnd(const CPlayWnd&) = delete;
    CPlayWnd& operator=(const CPlayWnd&) = delete;

    bool IsOpen() const override { return opened != 0; }
    platform::base::Rect GetSourceRect() const override { return {}; }
    void SetMouseOverLoops(int) override { }
    bool HasWindow() const override { return !window.isNull(); }
    void MoveWindow(const platform::base::Rect& rect) override;
    void ShowWindow(bool show) override;
    void InvalidateWithoutErase() override;
    void OnPaletteChanged(QWidget*) override { }
    // The players realise no palette of their own when the view gets the focus.
    void OnQueryNewPalette() override { }
    // Queues the close and the deletion (of the window, then the player) to the window thread.
    void DestroyLater() override;

    QWidget* GetWindow() const;
    const std::string& GetAlias() const { return alias; }
    int GetLastResult() const { return lastResult; }

    // From the player's window.
    void OnWindowGone();
    virtual void OnSize(int, int) { }
    virtual void OnNotify(unsigned) { }
    // Mouse input over the window, forwarded to the page view.
    virtual void OnMouse(unsigned message, unsigned flags, int x, int y);
    // A left-button press on a window inside the player's window (the video).
    virtual void OnVideoPressed(int, int) { }

protected:
    // Makes the window as a child of parent at rect; false without a parent.
    bool CreatePlayerWindow(QWidget* parent, int id, const platform::base::Rect& rect);
    platform::com::OLE_HANDLE WindowHandle() const;
    // Sends a command with the window to notify (none when notify is false); stores and returns
    // the result. Nothing is sent once the window is gone: the result is MediaNoWindow.
    int Send(const std::string& command, bool notify = true, std::string* reply = nullptr);
    bool IsPlaying() const { return loopCount != 0; }
    void RememberFirstLoops(int loops);

    std::shared_ptr<IMediaBackend> backend;
    int lastResult = MediaOk;
    int firstLoopCount = 0; // 0 until the first play
    int loopCount = 0; // > 0 loops still to play, 0 not playing, < 0 endless
    int opened = 0;
    int pauseDepth = 0;
    std::string file;
    std::string alias;
    QPointer<CPlayerWindow> window;
};

} // namespace marvik
