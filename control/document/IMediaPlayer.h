#pragma once

#include "platform/base/Rect.h"

#include <string>

class QWidget;

namespace marvik {

// A media player window that a video IMG or a BGSOUND owns. The window may be handed over on a
// worker thread when a document is reset, so it is never deleted directly: DestroyLater closes the
// device and leaves the deletion to the window thread.
class IMediaPlayer {
public:
    virtual int Open(QWidget* parent, const std::string& file, int id) = 0;
    virtual void Play(int loops) = 0; // loops < 0 plays for ever
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The video's own size at (0, 0); empty for sound.
    virtual platform::base::Rect GetSourceRect() const = 0;
    // Loops to play once the mouse first moves over the video, instead of playing at once.
    virtual void SetMouseOverLoops(int loops) = 0;

    virtual bool HasWindow() const = 0;
    virtual void MoveWindow(const platform::base::Rect& rect) = 0;
    virtual void ShowWindow(bool show) = 0;
    virtual void InvalidateWithoutErase() = 0;
    virtual void OnPaletteChanged(QWidget* changedBy) = 0;
    virtual void OnQueryNewPalette() = 0;

    virtual void DestroyLater() = 0;

protected:
    ~IMediaPlayer() = default;
};

// Makes the player windows; the media module supplies it.
class IMediaPlayerFactory {
public:
    virtual IMediaPlayer* CreateVideoPlayer() = 0;
    virtual IMediaPlayer* CreateSoundPlayer() = 0;

protected:
    ~IMediaPlayerFactory() = default;
};

} // namespace marvik
